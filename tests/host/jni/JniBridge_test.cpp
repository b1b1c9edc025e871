// The Android glue against a real Java VM, started in this process: the game's
// thirteen host calls reach our Java Util class with every argument (texts in
// Chinese and emoji included, read back as Java's own UTF-16), a Util class
// without some methods or no class at all makes those calls do nothing, Java
// exceptions are cleared, and the six answers called from Java (on the game's
// thread and on another) become the game's custom events, on the game's thread.
//
// The VM is made once per process (a process can hold only one) by the test
// environment, which loads the glue through System.load as an Android host does,
// so its JNI_OnLoad installs it; this thread is the game's thread.
#include "host/jni/JniBridge.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "game/platform/HostBridge.h"

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;  // this thread's

// Fails the test at once when Java left an exception.
#define ASSERT_NO_JAVA_EXCEPTION()                            \
    do {                                                      \
        if (g_env->ExceptionCheck()) {                        \
            g_env->ExceptionDescribe();                       \
            FAIL() << "a Java exception is pending";          \
        }                                                     \
    } while (0)

jclass FindClass(const char* name) {
    jclass cls = g_env->FindClass(name);
    if (!cls) g_env->ExceptionDescribe();
    return cls;
}

jclass Driver() { return FindClass("com/wordlink/test/Driver"); }
jclass FullUtil() { return FindClass(host::jni::kUtilClass); }

void CallDriver(const char* method, const char* signature = "()V") {
    jclass driver = Driver();
    jmethodID id = g_env->GetStaticMethodID(driver, method, signature);
    ASSERT_NE(id, nullptr) << method;
    g_env->CallStaticVoidMethod(driver, id);
    g_env->DeleteLocalRef(driver);
}

jstring JavaText(const std::string& ascii) { return g_env->NewStringUTF(ascii.c_str()); }

// The class of that name from a folder of classes, through its own class loader.
jclass LoadClassFrom(const std::string& folder, const char* name) {
    jclass driver = Driver();
    jmethodID id = g_env->GetStaticMethodID(driver, "loadClassFrom", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Class;");
    jstring dir = JavaText(folder), className = JavaText(name);
    auto cls = static_cast<jclass>(g_env->CallStaticObjectMethod(driver, id, dir, className));
    if (g_env->ExceptionCheck()) g_env->ExceptionDescribe();
    g_env->DeleteLocalRef(dir);
    g_env->DeleteLocalRef(className);
    g_env->DeleteLocalRef(driver);
    return cls;
}

// A Java string's UTF-16 units, read without the glue's conversions.
std::u16string Units(jstring text) {
    const jsize n = g_env->GetStringLength(text);
    std::u16string out(static_cast<size_t>(n), u'\0');
    g_env->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(out.data()));
    return out;
}

// What a Util class recorded since the last take.
std::vector<std::u16string> TakeCalls(jclass util) {
    jmethodID take = g_env->GetStaticMethodID(util, "takeCalls", "()[Ljava/lang/String;");
    EXPECT_NE(take, nullptr);
    if (!take) return {};
    auto calls = static_cast<jobjectArray>(g_env->CallStaticObjectMethod(util, take));
    EXPECT_FALSE(g_env->ExceptionCheck());
    std::vector<std::u16string> out;
    for (jsize i = 0; calls && i < g_env->GetArrayLength(calls); ++i) {
        auto line = static_cast<jstring>(g_env->GetObjectArrayElement(calls, i));
        out.push_back(Units(line));
        g_env->DeleteLocalRef(line);
    }
    if (calls) g_env->DeleteLocalRef(calls);
    return out;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + WORDLINK_TEST_CLASSES + ":" + WORDLINK_HOST_CLASSES;
        std::vector<std::string> words = {classPath, "-Xcheck:jni", "-Xmx32m", "-XX:+UseSerialGC"};
        std::vector<JavaVMOption> options;
        for (std::string& w : words) options.push_back(JavaVMOption{w.data(), nullptr});
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);

        jclass driver = Driver();
        ASSERT_NE(driver, nullptr);
        jmethodID load = g_env->GetStaticMethodID(driver, "loadNative", "(Ljava/lang/String;)V");
        jstring path = JavaText(WORDLINK_JNI_LIB);
        g_env->CallStaticVoidMethod(driver, load, path);
        ASSERT_NO_JAVA_EXCEPTION();
        g_env->DeleteLocalRef(path);
        g_env->DeleteLocalRef(driver);
    }
    // The VM stays until the process ends: a VM cannot be made again, and
    // DestroyJavaVM would wait for every thread the test started.
};

const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

struct Seen {
    std::string event;  // "payCallback{7:1}"
    bool onGameThread;
};

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_env, nullptr) << "no Java VM";
        util = FullUtil();
        ASSERT_NE(util, nullptr);
        TakeCalls(util);
        log = std::make_unique<engine::LogCapture>();
        auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
        const std::thread::id game = std::this_thread::get_id();
        for (const char* name : {"loginCall", "payCallback", "adCallback", "rewardCallback"}) {
            listeners.push_back(dispatcher.addCustomEventListener(name, [this, name, game](engine::EventCustom* e) {
                std::string text = name;
                if (auto* map = static_cast<HostIntMap*>(e->getUserData())) {
                    for (const auto& [k, v] : *map) text += "{" + std::to_string(k) + ":" + std::to_string(v) + "}";
                }
                seen.push_back({text, std::this_thread::get_id() == game});
            }));
        }
        for (const char* name : {"facebookInfo", "shopPrice"}) {
            listeners.push_back(dispatcher.addCustomEventListener(name, [this, name, game](engine::EventCustom* e) {
                std::string text = name;
                for (const auto& [k, v] : *static_cast<HostTextMap*>(e->getUserData())) text += "{" + k + ":" + v + "}";
                seen.push_back({text, std::this_thread::get_id() == game});
            }));
        }
    }

    void TearDown() override {
        auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
        for (auto* l : listeners) dispatcher.removeEventListener(l);
        EXPECT_FALSE(g_env->ExceptionCheck()) << "the glue left a Java exception pending";
        g_env->ExceptionClear();
        host::jni::UseUtilClass(g_env, util);
        g_env->DeleteLocalRef(util);
        std::vector<std::string> problems = log->problems();
        for (const std::string& fragment : expected) {
            int n = 0;
            for (auto it = problems.begin(); it != problems.end();) {
                if (it->find(fragment) != std::string::npos) {
                    ++n;
                    it = problems.erase(it);
                } else {
                    ++it;
                }
            }
            EXPECT_EQ(n, 1) << "log lines containing '" << fragment << "'";
        }
        for (const std::string& p : problems) ADD_FAILURE() << "unexpected log line: " << p;
    }

    void ExpectLog(const std::string& fragment) { expected.push_back(fragment); }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const Seen& s : seen) out.push_back(s.event);
        return out;
    }

    jclass util = nullptr;
    std::unique_ptr<engine::LogCapture> log;
    std::vector<engine::EventListenerCustom*> listeners;
    std::vector<Seen> seen;
    std::vector<std::string> expected;
};

// Every request of the game, in the order of the table of host calls.
void CallEveryHelper() {
    Helper_Pay(1, 3, "com.example.pack3", "5");
    Helper_OssEvent("Function", "Rate Us", "Begin");
    Helper_OssLevel("Level_12", 3);
    Helper_PlayAd(5, 1);
    Helper_HideAd(-1, 2147483647);
    Helper_Notify("a", "b");
    Helper_GetShopInfo();
    Helper_Discoud();
    Helper_FbLogin();
    Helper_FbShare();
    Helper_FbShareScreen("/data/save/shot 1.png");
    Helper_FbInvite();
    Helper_ExitGame();
}

TEST_F(JniBridgeTest, EveryCallReachesJavaWithEveryArgument) {
    CallEveryHelper();
    ASSERT_NO_JAVA_EXCEPTION();
    EXPECT_EQ(TakeCalls(util), (std::vector<std::u16string>{
                                   u"pay(1,3,com.example.pack3,5)",
                                   u"ossEvent(Function,Rate Us,Begin)",
                                   u"ossLevel(Level_12,3)",
                                   u"playAd(5,1)",
                                   u"hideAd(-1,2147483647)",
                                   u"notifyBack(a,b)",
                                   u"getShopInfo()",
                                   u"goDdiscuss()",
                                   u"fbLogin()",
                                   u"fbShare()",
                                   u"fbScreenShare(/data/save/shot 1.png)",
                                   u"invite()",
                                   u"exitGame()",
                               }));
}

TEST_F(JniBridgeTest, TextsReachJavaAsTheirOwnCharacters) {
    Helper_OssEvent("中文", "李雷 😀", "\xF0\x9D\x84\x9E");  // U+1D11E, another plane
    Helper_Notify(std::string("a\0b", 3), "bad \xFF\xC0 bytes");
    Helper_FbShareScreen("");
    EXPECT_EQ(TakeCalls(util), (std::vector<std::u16string>{
                                   u"ossEvent(中文,李雷 \U0001F600,\U0001D11E)",
                                   std::u16string(u"notifyBack(a") + u'\0' + u"b,bad \uFFFD\uFFFD bytes)",
                                   u"fbScreenShare()",
                               }));
    // The emoji went as its surrogate pair, as Java keeps it.
    EXPECT_EQ(std::u16string(u"\U0001F600"), (std::u16string{0xD83D, 0xDE00}));
}

TEST_F(JniBridgeTest, AnswersOnTheGameThreadAreDispatchedAtOnce) {
    CallDriver("answerAll");
    ASSERT_NO_JAVA_EXCEPTION();
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "loginCall",
                            "payCallback{7:1}",
                            "adCallback{3:-2}",
                            "rewardCallback{1000:25}",
                            "facebookInfo{10203040:李雷 😀}",
                            "shopPrice{0.99+1.99:com.vesk.tibra.word2+com.vesk.tibra.word5l}",
                        }));
    for (const Seen& s : seen) EXPECT_TRUE(s.onGameThread) << s.event;
}

TEST_F(JniBridgeTest, AnswersFromAnotherThreadWaitForTheGamesNextFrame) {
    CallDriver("answerAllOnAnotherThread");
    ASSERT_NO_JAVA_EXCEPTION();
    EXPECT_TRUE(seen.empty()) << "nothing of the game runs on the host's thread";
    engine::Director::getInstance().mainLoop(1.f / 60.f);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "loginCall",
                            "payCallback{7:1}",
                            "adCallback{3:-2}",
                            "rewardCallback{1000:25}",
                            "facebookInfo{10203040:李雷 😀}",
                            "shopPrice{0.99+1.99:com.vesk.tibra.word2+com.vesk.tibra.word5l}",
                        }));
    for (const Seen& s : seen) EXPECT_TRUE(s.onGameThread) << s.event;
    seen.clear();
    engine::Director::getInstance().mainLoop(1.f / 60.f);
    EXPECT_TRUE(seen.empty()) << "each answer is dispatched once";
}

TEST_F(JniBridgeTest, NullTextsArriveEmpty) {
    CallDriver("answerWithNulls");
    ASSERT_NO_JAVA_EXCEPTION();
    EXPECT_EQ(Events(), (std::vector<std::string>{"facebookInfo{:}", "shopPrice{:a}"}));
}

TEST_F(JniBridgeTest, AJavaExceptionIsLoggedAndCleared) {
    ExpectLog("thrown by the host call notifyBack (java.lang.IllegalStateException: host refused x)");
    Helper_Notify("throw", "x");
    EXPECT_FALSE(g_env->ExceptionCheck());
    Helper_FbLogin();
    EXPECT_EQ(TakeCalls(util), (std::vector<std::u16string>{u"notifyBack(throw,x)", u"fbLogin()"}));

    // An exception someone else left pending does not stop the next call.
    ExpectLog("pending before the host call playAd (java.lang.RuntimeException: left over)");
    jclass runtime = FindClass("java/lang/RuntimeException");
    g_env->ThrowNew(runtime, "left over");
    g_env->DeleteLocalRef(runtime);
    Helper_PlayAd(2, 1);
    EXPECT_FALSE(g_env->ExceptionCheck());
    EXPECT_EQ(TakeCalls(util), (std::vector<std::u16string>{u"playAd(2,1)"}));
}

TEST_F(JniBridgeTest, AUtilClassWithoutSomeMethodsMakesThoseCallsDoNothing) {
    jclass partial = LoadClassFrom(WORDLINK_PARTIAL_CLASSES, "com.game.word.Util.Util");
    ASSERT_NE(partial, nullptr);
    host::jni::UseUtilClass(g_env, partial);
    for (const char* missing : {"pay(IILjava/lang/String;Ljava/lang/String;)V", "ossEvent(", "ossLevel(", "hideAd(",
                                "notifyBack(", "getShopInfo(", "goDdiscuss(", "fbShare(", "fbScreenShare(", "invite(",
                                "exitGame("}) {
        ExpectLog(std::string("Util.") + missing);
    }
    CallEveryHelper();
    CallEveryHelper();  // the missing ones are logged once
    ASSERT_NO_JAVA_EXCEPTION();
    EXPECT_EQ(TakeCalls(partial),
              (std::vector<std::u16string>{u"playAd(5,1)", u"fbLogin()", u"playAd(5,1)", u"fbLogin()"}));
    EXPECT_TRUE(TakeCalls(util).empty()) << "nothing went to the other Util class";
    g_env->DeleteLocalRef(partial);
}

// Installed where the VM finds neither class: calls and answers do nothing, and
// nothing breaks; installed again from here, everything works again.
void JNICALL InstallFromIsolatedLoader(JNIEnv* env, jclass) { host::jni::Install(g_vm, env); }

TEST_F(JniBridgeTest, WithoutItsClassesTheBridgeDoesNothing) {
    jclass isolated = LoadClassFrom(WORDLINK_ISOLATED_CLASSES, "com.wordlink.test.Isolated");
    ASSERT_NE(isolated, nullptr);
    JNINativeMethod install{const_cast<char*>("install"), const_cast<char*>("()V"),
                            reinterpret_cast<void*>(&InstallFromIsolatedLoader)};
    ASSERT_EQ(g_env->RegisterNatives(isolated, &install, 1), JNI_OK);
    ExpectLog("Java class com/game/word/Util/Util not found; host calls do nothing");
    ExpectLog("Java class com/game/word/Util/HostCallbacks not found");
    jmethodID call = g_env->GetStaticMethodID(isolated, "callInstall", "()V");
    g_env->CallStaticVoidMethod(isolated, call);
    ASSERT_NO_JAVA_EXCEPTION();

    CallEveryHelper();
    EXPECT_TRUE(TakeCalls(util).empty());
    // The answers are no longer registered: Java sees that, the game sees nothing.
    CallDriver("answerAll");
    EXPECT_TRUE(g_env->ExceptionCheck());
    g_env->ExceptionClear();
    EXPECT_TRUE(seen.empty());

    ASSERT_TRUE(host::jni::Install(g_vm, g_env));
    CallEveryHelper();
    EXPECT_EQ(TakeCalls(util).size(), 13u);
    CallDriver("answerAll");
    ASSERT_NO_JAVA_EXCEPTION();
    EXPECT_EQ(seen.size(), 6u);
    g_env->DeleteLocalRef(isolated);
}

TEST_F(JniBridgeTest, AThreadTheVmDoesNotKnowIsAttachedForItsCalls) {
    std::thread host([] {
        Helper_PlayAd(2, 1);
        Helper_OssLevel("Level_3", 1);
    });
    host.join();
    EXPECT_EQ(TakeCalls(util), (std::vector<std::u16string>{u"playAd(2,1)", u"ossLevel(Level_3,1)"}));
}

// Every call releases the texts it made: were one kept, this many large texts
// would not fit the VM's 32 MB heap and the calls would fail.
TEST_F(JniBridgeTest, ManyCallsKeepNoTexts) {
    jfieldID recording = g_env->GetStaticFieldID(util, "recording", "Z");
    jfieldID count = g_env->GetStaticFieldID(util, "count", "I");
    g_env->SetStaticBooleanField(util, recording, JNI_FALSE);
    const jint before = g_env->GetStaticIntField(util, count);
    const std::string big(2000, 'x');
    constexpr int kCalls = 12000;  // three 2 kB texts each: 72 MB if kept
    for (int i = 0; i < kCalls; ++i) Helper_OssEvent(big, big, big);
    g_env->SetStaticBooleanField(util, recording, JNI_TRUE);
    EXPECT_EQ(g_env->GetStaticIntField(util, count) - before, kCalls);
}

}  // namespace
