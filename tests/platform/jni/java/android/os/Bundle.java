package android.os;

// Stands in for the platform's saved-state bundle, so the host activity compiles off Android.
public class Bundle {
}
