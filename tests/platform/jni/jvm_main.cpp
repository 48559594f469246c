// One JVM per test process (a process can create only one), with our Java host on the class path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "platform/jni/jvm.h"

// Read by LeakSanitizer in the sanitizer build (unused otherwise): the JVM keeps what it allocates
// while starting for the life of the process, which is not ours to report.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

namespace {
JavaVM* g_vm = nullptr;

class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = "-Djava.class.path=" BM_JNI_CLASSES_DIR;
    JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
  }
};
}  // namespace

JNIEnv* testJniEnv() {
  if (!g_vm) return nullptr;
  JNIEnv* env = nullptr;
  if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
  return env;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("BM_TEST_VERBOSE")) eng::setLogQuiet(true);
  ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
  // The VM is left running: destroying it waits on its own threads and gains the test nothing.
  return RUN_ALL_TESTS();
}
