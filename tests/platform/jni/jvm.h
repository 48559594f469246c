#pragma once
#include <jni.h>

// The calling thread's JNIEnv in the test process's JVM (attaching the thread), or null.
JNIEnv* testJniEnv();
