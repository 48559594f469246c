package android.app;

// Stands in for the platform's activity class so the host field can keep the type the game's
// Android build declares.
public class Activity {
}
