package com.game.word.Util;

import java.util.ArrayList;
import java.util.List;

/**
 * An older host's Util class: only pay, playAd and fbLogin exist (and pay with
 * another signature than the game's), so every other call must do nothing.
 */
public final class Util {
    private Util() {}

    private static final List<String> calls = new ArrayList<>();

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** Not the game's pay: the price is missing. */
    public static synchronized void pay(int serial, int shopId, String productId) {
        calls.add("pay(" + serial + "," + shopId + "," + productId + ")");
    }
    public static synchronized void playAd(int type, int arg) { calls.add("playAd(" + type + "," + arg + ")"); }
    public static synchronized void fbLogin() { calls.add("fbLogin()"); }
}
