package com.badminton.test;

import android.app.Activity;
import java.util.ArrayList;
import java.util.List;

// A host activity that records every call the game makes, so the native test can read back
// exactly what crossed the JNI boundary.
public class RecordingHost extends Activity {
    public static Activity currentActivity;

    public static boolean english;
    public static boolean throwOnInterstitial;

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> strings = new ArrayList<>();

    // Registered by the game; reports a watched rewarded video from any thread.
    public static native void onRewardedVideoWatched();

    public static synchronized void install(boolean withActivity) {
        currentActivity = withActivity ? new RecordingHost() : null;
        english = false;
        throwOnInterstitial = false;
        calls.clear();
        strings.clear();
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    // The string arguments received, in order.
    public static synchronized String[] takeStrings() {
        String[] out = strings.toArray(new String[0]);
        strings.clear();
        return out;
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    private static synchronized void recordString(String s) {
        strings.add(s);
    }

    public void showBannerAd_QZT(boolean show) {
        record("showBannerAd_QZT(" + show + ")");
    }

    public void showRectAd_QZT(boolean show) {
        record("showRectAd_QZT(" + show + ")");
    }

    public void showInterstitialAd_QZT() {
        record("showInterstitialAd_QZT()");
        if (throwOnInterstitial) {
            throw new IllegalStateException("no fill");
        }
    }

    // A real advert finishes later on another thread; this one finishes at once, but still off
    // the caller's thread.
    public void showRewardedVideoAd_QZT() throws InterruptedException {
        record("showRewardedVideoAd_QZT()");
        Thread player = new Thread(RecordingHost::onRewardedVideoWatched);
        player.start();
        player.join();
    }

    public void showTips_QZT(String msg) {
        record("showTips_QZT");
        recordString(msg);
    }

    public boolean isEnglish_QZT() {
        record("isEnglish_QZT()");
        return english;
    }

    public void postMessage_QZT(String eventName, String json) {
        record("postMessage_QZT");
        recordString(eventName);
        recordString(json);
    }
}
