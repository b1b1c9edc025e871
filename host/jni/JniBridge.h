#pragma once
// The game's bridge on Android: the host requests of IHostBridge become calls of
// static methods of the Java class "com/game/word/Util/Util", and the host's six
// answers come back as native methods of our Java class
// "com/game/word/Util/HostCallbacks" (host/jni/java/), which the glue registers
// with RegisterNatives. Built as the shared library libwordlink_jni.so against
// the JDK's jni.h; the VM runs JNI_OnLoad when Java loads the library, which
// calls Install.
//
// Calls into Java, one static void method each:
//   pay          (IILjava/lang/String;Ljava/lang/String;)V   serial, shop id, product id, price
//   ossEvent     (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
//   ossLevel     (Ljava/lang/String;I)V
//   playAd       (II)V          hideAd (II)V
//   notifyBack   (Ljava/lang/String;Ljava/lang/String;)V
//   getShopInfo  ()V            goDdiscuss ()V (the host's own spelling)
//   fbLogin      ()V            fbShare ()V
//   fbScreenShare(Ljava/lang/String;)V
//   invite       ()V            exitGame ()V
// The class is found once (Install) and held by a global reference; each method
// is looked up on its first call and remembered. A missing class or method makes
// its calls do nothing, with one log line for it. A Java exception thrown by a
// call, or left pending by someone else before it, is logged and cleared, so the
// next JNI call never runs with one pending. Strings cross as modified UTF-8
// (ModifiedUtf8.h), so emoji and other texts outside the BMP survive, and every
// local reference made for a call is released before it returns. A thread the VM
// does not know is attached as a daemon thread on its first call and detached
// when it ends.
//
// Answers from Java: each native turns its arguments into game values on the
// calling thread, then calls the game's callback (game/platform/HostBridge.h),
// which dispatches the custom event. On the game's thread that happens at once;
// from any other thread the call is queued with the engine scheduler
// (performFunctionInMainThread) and runs on the game's thread at the start of
// its next frame's queued work, so game code never runs on a host thread. The
// game's thread is the one that ran Install, unless SetGameThread names another
// (an Android host loads the library on its UI thread and runs the game on its
// GL thread, which calls SetGameThread once).
//
// Ownership: the glue holds the VM pointer and its global references until
// Uninstall; it installs itself as the game's bridge (SetHostBridge) and
// uninstalls itself again.
#include <jni.h>

namespace host::jni {

inline constexpr const char* kUtilClass = "com/game/word/Util/Util";
inline constexpr const char* kCallbackClass = "com/game/word/Util/HostCallbacks";

// Keeps vm, finds the Util class, registers the natives on HostCallbacks, installs
// the bridge and takes the calling thread as the game's. False only when vm or env
// is null; a missing class is logged and leaves its side doing nothing.
bool Install(JavaVM* vm, JNIEnv* env);
// Drops the global references, unregisters the natives and uninstalls the bridge.
void Uninstall(JNIEnv* env);
// Sends later calls to util instead (a global reference is taken; null: calls do
// nothing) and forgets the methods looked up so far. For a host whose Util class
// comes from its own class loader, and for tests.
void UseUtilClass(JNIEnv* env, jclass util);
// The calling thread becomes the game's thread.
void SetGameThread();
bool OnGameThread();

}  // namespace host::jni

// The VM runs these when Java loads and unloads the library: Install and Uninstall.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);
