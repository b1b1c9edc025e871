package com.game.word.Util;

import java.util.ArrayList;
import java.util.List;

/**
 * The host's Util class as the JVM test sees it: every static method the game
 * calls records its name and arguments ("pay(1,3,com.example.pack3,5)"), so the
 * test can read back exactly what Java received. notifyBack("throw", ...) throws,
 * to show that an exception from the host is cleared.
 */
public final class Util {
    private Util() {}

    /** False: calls are only counted (a run of many calls keeps nothing). */
    public static boolean recording = true;
    public static int count = 0;
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String name, Object... args) {
        ++count;
        if (!recording) return;
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(',');
            line.append(args[i] == null ? "<null>" : args[i].toString());
        }
        calls.add(line.append(')').toString());
    }

    /** The calls recorded since the last take, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    public static void pay(int serial, int shopId, String productId, String price) {
        record("pay", serial, shopId, productId, price);
    }
    public static void ossEvent(String a, String b, String c) { record("ossEvent", a, b, c); }
    public static void ossLevel(String name, int n) { record("ossLevel", name, n); }
    public static void playAd(int type, int arg) { record("playAd", type, arg); }
    public static void hideAd(int type, int arg) { record("hideAd", type, arg); }
    public static void notifyBack(String a, String b) {
        record("notifyBack", a, b);
        if ("throw".equals(a)) throw new IllegalStateException("host refused " + b);
    }
    public static void getShopInfo() { record("getShopInfo"); }
    public static void goDdiscuss() { record("goDdiscuss"); }
    public static void fbLogin() { record("fbLogin"); }
    public static void fbShare() { record("fbShare"); }
    public static void fbScreenShare(String path) { record("fbScreenShare", path); }
    public static void invite() { record("invite"); }
    public static void exitGame() { record("exitGame"); }
}
