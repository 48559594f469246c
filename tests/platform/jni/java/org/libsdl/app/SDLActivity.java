package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

// Stands in for SDL's Android activity (the Java half that ships with SDL's source), with the
// members our host activity overrides, so it compiles and runs in a plain JVM here.
public class SDLActivity extends Activity {
    protected void onCreate(Bundle savedInstanceState) {
    }

    protected void onDestroy() {
    }

    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }
}
