/*
 * Carries calls both ways between the game and Java. Going out, JniHostBridge passes each request
 * to CallUtil, which gets the thread's JNI environment, resolves the static method, converts the
 * texts and makes the call. Coming in, the Native functions copy their arguments, and Deliver runs
 * the game's callback at once on the game thread or queues it from another. Both directions rest
 * on the one State that Install fills and Uninstall empties, so nothing reaches Java before
 * Install has run.
 */
#include "host/jni/JniBridge.h"

#include <atomic>
#include <exception>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "game/platform/HostBridge.h"
#include "game/platform/IHostBridge.h"
#include "host/jni/ModifiedUtf8.h"

namespace host::jni {

namespace {

// These values index kMethods, State::ids and State::lookedUp, so their order must be that of the
// rows in kMethods. kMethodCount stays last, as it sizes all three arrays.
enum Method {
    kPay,
    kOssEvent,
    kOssLevel,
    kPlayAd,
    kHideAd,
    kNotifyBack,
    kGetShopInfo,
    kGoDdiscuss,
    kFbLogin,
    kFbShare,
    kFbScreenShare,
    kInvite,
    kExitGame,
    kMethodCount
};

struct MethodSpec {
    const char* name;
    const char* signature;
};

// A signature gives the parameter types in brackets, then the result: "(Ljava/lang/String;I)V"
// takes a String and an int and returns void. It must match the Java method exactly or the lookup
// fails. A new Method needs its row at the same place; with a row too few the table still
// compiles, and its last entry holds null pointers.
constexpr MethodSpec kMethods[kMethodCount] = {
    {"pay", "(IILjava/lang/String;Ljava/lang/String;)V"},
    {"ossEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"ossLevel", "(Ljava/lang/String;I)V"},
    {"playAd", "(II)V"},
    {"hideAd", "(II)V"},
    {"notifyBack", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"getShopInfo", "()V"},
    {"goDdiscuss", "()V"},
    {"fbLogin", "()V"},
    {"fbShare", "()V"},
    {"fbScreenShare", "(Ljava/lang/String;)V"},
    {"invite", "()V"},
    {"exitGame", "()V"},
};

// The VM, the classes and the methods found so far. The lock is recursive and
// never held while Java runs a host method, but it is held while a method is
// looked up, which may run the class's static initialiser, which may call a
// host method.
struct State {
    std::recursive_mutex mutex;
    JavaVM* vm = nullptr;
    jclass util = nullptr;       // global reference
    jclass callbacks = nullptr;  // global reference
    // The ids belong to the class in util, so each change of util is followed by ForgetMethods.
    jmethodID ids[kMethodCount] = {};
    // Set for a failed lookup too, so a missing method is searched for and logged once, not at
    // every call.
    bool lookedUp[kMethodCount] = {};
    // Atomic because Java may deliver an answer on any thread, and OnGameThread reads this without
    // the mutex. The initial value equals no running thread's id.
    std::atomic<std::thread::id> gameThread{};
};

State& state() {
    static State s;
    return s;
}

void Warn(const std::string& message) { engine::logMessage(engine::LogLevel::Warning, "jni: " + message); }

// A Java string as the game's UTF-8; "" for null.
std::string GameText(JNIEnv* env, jstring text);

// The text of a throwable (its toString), for the log.
std::string Describe(JNIEnv* env, jthrowable thrown) {
    std::string out = "?";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && text) out = GameText(env, text);
        if (text) env->DeleteLocalRef(text);
    }
    // Looking up or running toString may itself throw; that second exception is dropped and the
    // text stays "?".
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (cls) env->DeleteLocalRef(cls);
    return out;
}

// Clears a pending exception with one log line naming where it was found.
void ClearPending(JNIEnv* env, const std::string& where) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before Describe runs, because JNI forbids most calls while an exception is pending.
    // The local reference in thrown keeps the object usable after the clear.
    env->ExceptionClear();
    Warn("Java exception " + where + " (" + (thrown ? Describe(env, thrown) : std::string("?")) + "); cleared");
    if (thrown) env->DeleteLocalRef(thrown);
}

std::string GameText(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    // Counts bytes of modified UTF-8, not characters: U+1F600 counts as 6, since each half of its
    // surrogate pair takes 3 bytes, where standard UTF-8 needs 4 in all.
    const jsize length = env->GetStringUTFLength(text);
    const char* bytes = env->GetStringUTFChars(text, nullptr);
    if (!bytes) {
        // Out of memory: the VM has thrown; the text is lost, the call goes on.
        if (env->ExceptionCheck()) env->ExceptionClear();
        Warn("a Java text could not be read; taken as empty");
        return std::string();
    }
    std::string out = FromModifiedUtf8(bytes, static_cast<size_t>(length));
    // bytes is the VM's until this call, so the conversion into out has to come first.
    env->ReleaseStringUTFChars(text, bytes);
    return out;
}

// Detaches, when its thread ends, a thread that CurrentEnv attached, so the VM
// does not keep a dead thread (and whatever it referenced) for ever.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// The JNI environment of the calling thread, attaching a thread the VM does not
// know; null when there is no VM or it refuses.
JNIEnv* CurrentEnv() {
    JavaVM* vm = state().vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint found = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (found == JNI_OK) return env;
    // A daemon thread does not hold up the VM's shutdown, as an ordinary attached thread would.
    if (found == JNI_EDETACHED &&
        vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        // Made only on the path that attached the thread. A thread the VM already knew has
        // returned above and must not be detached here, as its Java frames or its real owner still
        // need it. Being thread_local, the guard runs its destructor when the thread ends.
        thread_local AttachedThread attached;
        attached.vm = vm;
        return env;
    }
    Warn("this thread cannot reach the Java VM; the host call is dropped");
    return nullptr;
}

// The Util class (a new local reference) and the method, looking the method up
// on its first use; false when either is missing.
bool Resolve(JNIEnv* env, Method m, jclass& cls, jmethodID& id) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.util) return false;
    if (!s.lookedUp[m]) {
        // Set before the lookup, which can run the class's static initialiser. If that calls the
        // same host method, the inner call finds the flag set and a null id and returns, instead
        // of starting the lookup again.
        s.lookedUp[m] = true;
        s.ids[m] = env->GetStaticMethodID(s.util, kMethods[m].name, kMethods[m].signature);
        if (!s.ids[m]) {
            if (env->ExceptionCheck()) env->ExceptionClear();
            Warn(std::string("Java method ") + kUtilClass + "." + kMethods[m].name + kMethods[m].signature +
                 " is missing; its calls do nothing");
        }
    }
    if (!s.ids[m]) return false;
    id = s.ids[m];
    // Taken under the lock, so the class stays alive through the call even if Uninstall or
    // UseUtilClass deletes the global reference once the lock is released. The caller must delete
    // it.
    cls = static_cast<jclass>(env->NewLocalRef(s.util));
    return cls != nullptr;
}

// One argument of a host call: an int, or a text (not owned).
struct Arg {
    Arg(int n) : number(n) {}  // NOLINT: implicit by design
    Arg(const std::string& t) : text(&t) {}  // NOLINT
    jint number = 0;
    // Points at the caller's string, which must live until CallUtil returns. A non-null value is
    // also what marks the argument as a text.
    const std::string* text = nullptr;
};

void CallUtil(Method m, std::initializer_list<Arg> args) {
    JNIEnv* env = CurrentEnv();
    if (!env) return;
    const std::string name = kMethods[m].name;
    // An exception left by earlier code would make the JNI calls below invalid; it is logged and
    // cleared, and this call goes on.
    ClearPending(env, "pending before the host call " + name);
    jclass cls = nullptr;
    jmethodID id = nullptr;
    if (!Resolve(env, m, cls, id)) return;

    std::vector<jvalue> values;
    std::vector<jobject> made;
    bool ready = true;
    for (const Arg& arg : args) {
        // ossLevel("Pack", 3) fills l in the first value and i in the second. The VM reads them by
        // the method's signature and checks nothing, so kind and order must agree with the row in
        // kMethods.
        jvalue value;
        if (arg.text) {
            jstring text = env->NewStringUTF(ToModifiedUtf8(*arg.text).c_str());
            if (!text) {
                ClearPending(env, "making a text for the host call " + name);
                ready = false;
                // Leaves the loop rather than the function, so the references made so far and cls
                // are still deleted below.
                break;
            }
            made.push_back(text);
            value.l = text;
        } else {
            value.i = arg.number;
        }
        values.push_back(value);
    }
    if (ready) {
        env->CallStaticVoidMethodA(cls, id, values.empty() ? nullptr : values.data());
        ClearPending(env, "thrown by the host call " + name);
    }
    // A native thread may not return to Java for a long time, and local references left here would
    // pile up until it does or detaches.
    for (jobject ref : made) env->DeleteLocalRef(ref);
    env->DeleteLocalRef(cls);
}

// Holds no state. Each request runs on the calling thread and returns after the Java method has;
// on failure the call is dropped, and the game gets no sign of it.
class JniHostBridge : public IHostBridge {
public:
    void pay(int serial, int shopId, const std::string& productId, const std::string& priceText) override {
        CallUtil(kPay, {serial, shopId, productId, priceText});
    }
    void ossEvent(const std::string& a, const std::string& b, const std::string& c) override {
        CallUtil(kOssEvent, {a, b, c});
    }
    void ossLevel(const std::string& name, int n) override { CallUtil(kOssLevel, {name, n}); }
    void playAd(int type, int arg) override { CallUtil(kPlayAd, {type, arg}); }
    void hideAd(int type, int arg) override { CallUtil(kHideAd, {type, arg}); }
    void notifyBack(const std::string& a, const std::string& b) override { CallUtil(kNotifyBack, {a, b}); }
    void getShopInfo() override { CallUtil(kGetShopInfo, {}); }
    void goDdiscuss() override { CallUtil(kGoDdiscuss, {}); }
    void fbLogin() override { CallUtil(kFbLogin, {}); }
    void fbShare() override { CallUtil(kFbShare, {}); }
    void fbScreenShare(const std::string& path) override { CallUtil(kFbScreenShare, {path}); }
    void invite() override { CallUtil(kInvite, {}); }
    void exitGame() override { CallUtil(kExitGame, {}); }
};

// One object for the whole process; its address is how Uninstall tells whether this bridge is
// still the installed one.
JniHostBridge& bridge() {
    static JniHostBridge b;
    return b;
}

// Runs a host answer on the game's thread: now when this is it, else at its next
// frame. A C++ exception never crosses back into Java.
void Deliver(const char* what, std::function<void()> answer) {
    try {
        if (OnGameThread()) {
            answer();
        } else {
            // A queued answer outlives this call, so it must own what it captures: the lambdas
            // below hold integers by value and texts as std::string.
            engine::Director::getInstance().getScheduler().performFunctionInMainThread(std::move(answer));
        }
    } catch (const std::exception& e) {
        Warn(std::string("the answer ") + what + " failed: " + e.what());
    } catch (...) {
        Warn(std::string("the answer ") + what + " failed");
    }
}

void JNICALL NativeLogin(JNIEnv*, jclass) {
    Deliver("loginCallback", [] { loginCallback(); });
}
void JNICALL NativePay(JNIEnv*, jclass, jint serial, jint result) {
    Deliver("payCallback", [serial, result] { payCallback(serial, result); });
}
void JNICALL NativeAd(JNIEnv*, jclass, jint a, jint b) {
    Deliver("adCallback", [a, b] { adCallback(a, b); });
}
void JNICALL NativeReward(JNIEnv*, jclass, jint goodsId, jint count) {
    Deliver("rewardCallback", [goodsId, count] { rewardCallback(goodsId, count); });
}
void JNICALL NativeFacebook(JNIEnv* env, jclass, jstring a, jstring b) {
    // The texts are copied now, because env and the jstring references are valid only on this
    // thread and during this call, while the lambda may run later on the game thread.
    Deliver("faceBookLoginCall",
            [x = GameText(env, a), y = GameText(env, b)] { faceBookLoginCall(x, y); });
}
void JNICALL NativeShopPrice(JNIEnv* env, jclass, jstring prices, jstring ids) {
    Deliver("shopPriceCall",
            [x = GameText(env, prices), y = GameText(env, ids)] { shopPriceCall(x, y); });
}

// RegisterNatives takes non-const names in older headers.
JNINativeMethod Native(const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
}

void RegisterCallbacks(JNIEnv* env, jclass cls) {
    const JNINativeMethod natives[] = {
        Native("loginCallback", "()V", reinterpret_cast<void*>(&NativeLogin)),
        Native("payCallback", "(II)V", reinterpret_cast<void*>(&NativePay)),
        Native("adCallback", "(II)V", reinterpret_cast<void*>(&NativeAd)),
        Native("rewardCallback", "(II)V", reinterpret_cast<void*>(&NativeReward)),
        Native("faceBookLoginCall", "(Ljava/lang/String;Ljava/lang/String;)V",
               reinterpret_cast<void*>(&NativeFacebook)),
        Native("shopPriceCall", "(Ljava/lang/String;Ljava/lang/String;)V",
               reinterpret_cast<void*>(&NativeShopPrice)),
    };
    // One at a time, so a class that lacks one still gets the others.
    for (const JNINativeMethod& native : natives) {
        // A class without such a native method leaves a NoSuchMethodError pending, which has to be
        // cleared before the next one is registered.
        if (env->RegisterNatives(cls, &native, 1) != JNI_OK) {
            if (env->ExceptionCheck()) env->ExceptionClear();
            Warn(std::string("native method ") + kCallbackClass + "." + native.name + native.signature +
                 " could not be registered; that answer cannot reach the game");
        }
    }
}

jclass FindGlobalClass(JNIEnv* env, const char* name, const char* consequence) {
    // The lookup uses the class loader of the calling Java code. In JNI_OnLoad that is the loader
    // of the library; on a thread attached from native code it is the system loader, which may not
    // know the application's classes.
    jclass local = env->FindClass(name);
    if (!local) {
        if (env->ExceptionCheck()) env->ExceptionClear();
        Warn(std::string("Java class ") + name + " not found; " + consequence);
        return nullptr;
    }
    // The local reference ends when the native call returns to Java, so a global one is needed to
    // keep the class in State.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Call with the mutex held. Resolve then looks each method up again, in the class that util holds
// by that time.
void ForgetMethods(State& s) {
    for (int m = 0; m < kMethodCount; ++m) {
        s.ids[m] = nullptr;
        s.lookedUp[m] = false;
    }
}

}  // namespace

bool Install(JavaVM* vm, JNIEnv* env) {
    if (!vm || !env) return false;
    State& s = state();
    // Has to precede the store of vm, which it would otherwise reset to null. It also frees the
    // references of an earlier Install, so installing twice leaks none.
    Uninstall(env);
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        s.vm = vm;
    }
    // Done before the natives are registered, so an answer that arrives at once is compared with a
    // real thread id. The installing thread counts as the game's until SetGameThread is called on
    // another.
    SetGameThread();
    ClearPending(env, "pending when the bridge was installed");
    jclass util = FindGlobalClass(env, kUtilClass, "host calls do nothing");
    jclass callbacks = FindGlobalClass(env, kCallbackClass, "host answers cannot reach the game");
    if (callbacks) RegisterCallbacks(env, callbacks);
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        s.util = util;
        s.callbacks = callbacks;
        ForgetMethods(s);
    }
    // Comes last, so the game finds the bridge only after its classes are in State. A missing
    // class does not prevent this or change the result.
    SetHostBridge(&bridge());
    return true;
}

void Uninstall(JNIEnv* env) {
    // Another bridge installed in the meantime is left in place.
    if (GetHostBridge() == &bridge()) SetHostBridge(nullptr);
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Without an environment the references cannot be deleted, but the state below is reset all
    // the same.
    if (env && s.callbacks) {
        env->UnregisterNatives(s.callbacks);
        env->DeleteGlobalRef(s.callbacks);
    }
    if (env && s.util) env->DeleteGlobalRef(s.util);
    s.callbacks = nullptr;
    s.util = nullptr;
    ForgetMethods(s);
    s.vm = nullptr;
}

// Redirects outgoing calls to another class; null turns them off, since Resolve then fails.
// Answers from Java are not affected. The caller keeps its own reference, as a separate global one
// is made here.
void UseUtilClass(JNIEnv* env, jclass util) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!env) return;
    if (s.util) env->DeleteGlobalRef(s.util);
    s.util = util ? static_cast<jclass>(env->NewGlobalRef(util)) : nullptr;
    ForgetMethods(s);
}

void SetGameThread() { state().gameThread.store(std::this_thread::get_id()); }

bool OnGameThread() { return state().gameThread.load() == std::this_thread::get_id(); }

}  // namespace host::jni

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    // JNI_ERR makes the loading of the library fail in Java.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Both pointers are set here, so Install returns true; a missing Java class is logged there
    // and does not stop the load.
    host::jni::Install(vm, env);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    // Uninstall accepts null and then only resets the state.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) env = nullptr;
    host::jni::Uninstall(env);
}
