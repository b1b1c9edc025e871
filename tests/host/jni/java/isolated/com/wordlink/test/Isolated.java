package com.wordlink.test;

/**
 * Loaded by a class loader that knows neither Util nor HostCallbacks: the test
 * gives it a native install() that installs the bridge from here, where the VM
 * looks classes up through that loader and finds neither.
 */
public final class Isolated {
    private Isolated() {}

    public static native void install();

    public static void callInstall() { install(); }
}
