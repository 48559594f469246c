package com.badminton.game;

import android.app.Activity;
import android.os.Bundle;
import java.util.Locale;
import org.libsdl.app.SDLActivity;

// The host activity: SDL's activity, which loads the native game and runs it, plus the calls the
// game's bridge makes (src/platform/nativebridge.cpp, through src/platform/jni_host.cpp). The
// bridge looks up, by these exact names and JNI signatures:
//   static field  currentActivity           Landroid/app/Activity;   read once by its Init
//   static native onRewardedVideoWatched    ()V                      registered by its Init
//   showBannerAd_QZT (Z)V, showRectAd_QZT (Z)V, showInterstitialAd_QZT ()V,
//   showRewardedVideoAd_QZT ()V, showTips_QZT (Ljava/lang/String;)V, isEnglish_QZT ()Z,
//   postMessage_QZT (Ljava/lang/String;Ljava/lang/String;)V
// Every call must return at once; the bridge runs on the game's thread, not the UI thread.
public class GameActivity extends SDLActivity {
    // The running activity, for the bridge; null before onCreate and after onDestroy.
    public static Activity currentActivity;

    // What shows adverts and records analytics: the app that ships the game plugs in its own
    // (before the activity starts, e.g. in its Application class). Without one, nothing is shown,
    // nothing is recorded, and a rewarded video is never watched (the game carries on without its
    // reward, as when a player closes a video early).
    public interface Services {
        default void showBanner(Activity host, boolean show) {}

        default void showRect(Activity host, boolean show) {}

        default void showInterstitial(Activity host) {}

        // Calls GameActivity.rewardedVideoWatched() once, from any thread, when the video was
        // watched to the end; never otherwise.
        default void showRewardedVideo(Activity host) {}

        default void showTip(Activity host, String message) {}

        default void postEvent(String eventName, String json) {}
    }

    private static volatile Services services = new Services() {};

    public static void setServices(Services s) {
        services = s != null ? s : new Services() {};
    }

    // Tells the game that a rewarded video was watched to the end; it pays on its next frame.
    public static void rewardedVideoWatched() {
        onRewardedVideoWatched();
    }

    // Registered by the game's bridge when it starts.
    public static native void onRewardedVideoWatched();

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        currentActivity = this;
    }

    @Override
    protected void onDestroy() {
        if (currentActivity == this) {
            currentActivity = null;
        }
        super.onDestroy();
    }

    // The native libraries SDL loads, in order; "main" is the game (src/app, built as libmain.so).
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "SDL2_mixer", "main"};
    }

    public void showBannerAd_QZT(boolean show) {
        services.showBanner(this, show);
    }

    public void showRectAd_QZT(boolean show) {
        services.showRect(this, show);
    }

    public void showInterstitialAd_QZT() {
        services.showInterstitial(this);
    }

    public void showRewardedVideoAd_QZT() {
        services.showRewardedVideo(this);
    }

    public void showTips_QZT(String msg) {
        services.showTip(this, msg);
    }

    // The game decides its language itself; this answers for the host's own use of the contract.
    public boolean isEnglish_QZT() {
        return !Locale.getDefault().getLanguage().equals("zh");
    }

    public void postMessage_QZT(String eventName, String json) {
        services.postEvent(eventName, json);
    }
}
