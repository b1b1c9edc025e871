package com.game.word.Util;

/**
 * The host application's answers to the game. The game's native library
 * registers these six methods when it is loaded (System.loadLibrary runs its
 * JNI_OnLoad), so this class must be loaded by the same class loader as the
 * code that loads the library. Each call becomes one custom event of the game
 * ("loginCall", "payCallback", "adCallback", "rewardCallback", "facebookInfo",
 * "shopPrice").
 *
 * Any thread may call them: on the game's own thread the event is dispatched
 * before the call returns; from any other thread it is queued and dispatched on
 * the game's thread at its next frame. A null text arrives as an empty one.
 */
public final class HostCallbacks {
    private HostCallbacks() {}

    /** The host has started; the game may build its services. */
    public static native void loginCallback();

    /** The store's result for purchase {@code serial}: 1 paid, anything else not. */
    public static native void payCallback(int serial, int result);

    /** The result of an ad request. */
    public static native void adCallback(int a, int b);

    /** The host grants {@code count} of goods {@code goodsId} (a rewarded ad). */
    public static native void rewardCallback(int goodsId, int count);

    /** The social network's signed-in user. */
    public static native void faceBookLoginCall(String userId, String userName);

    /** Store prices: both lists joined with "+", the i-th price for the i-th product. */
    public static native void shopPriceCall(String prices, String productIds);
}
