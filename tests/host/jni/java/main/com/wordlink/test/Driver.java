package com.wordlink.test;

import com.game.word.Util.HostCallbacks;
import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** What the JVM test does on the Java side. */
public final class Driver {
    private Driver() {}

    public static final String NAME = "李雷 \uD83D\uDE00";  // Chinese and an emoji (U+1F600)

    /** Loads the game's library, as an Android host does; its JNI_OnLoad runs here. */
    public static void loadNative(String path) { System.load(path); }

    /** Every answer once, on the calling thread. */
    public static void answerAll() {
        HostCallbacks.loginCallback();
        HostCallbacks.payCallback(7, 1);
        HostCallbacks.adCallback(3, -2);
        HostCallbacks.rewardCallback(1000, 25);
        HostCallbacks.faceBookLoginCall("10203040", NAME);
        HostCallbacks.shopPriceCall("0.99+1.99", "com.vesk.tibra.word2+com.vesk.tibra.word5l");
    }

    /** Every answer once, on a new thread; returns when that thread has ended. */
    public static void answerAllOnAnotherThread() throws InterruptedException {
        Thread thread = new Thread(Driver::answerAll, "host-answers");
        thread.start();
        thread.join();
    }

    /** Texts that are null. */
    public static void answerWithNulls() {
        HostCallbacks.faceBookLoginCall(null, null);
        HostCallbacks.shopPriceCall(null, "a");
    }

    /** The class of that name from the folder only (not through the test's class path). */
    public static Class<?> loadClassFrom(String folder, String name) throws Exception {
        URLClassLoader loader = new URLClassLoader(new URL[] {new File(folder).toURI().toURL()}, null);
        return Class.forName(name, true, loader);
    }
}
