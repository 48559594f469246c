package com.badminton.test;

import com.badminton.game.GameActivity;
import java.util.ArrayList;
import java.util.List;

// The game's own host activity, created as Android would create it, with services that record
// what reaches them; a rewarded video counts as watched at once, from another thread.
public class ShippedHostProbe extends GameActivity implements GameActivity.Services {
    private static final List<String> calls = new ArrayList<>();

    public static synchronized void start() {
        calls.clear();
        ShippedHostProbe activity = new ShippedHostProbe();
        GameActivity.setServices(activity);
        activity.onCreate(null);
    }

    public static synchronized void stop() {
        if (currentActivity instanceof ShippedHostProbe) {
            ((ShippedHostProbe) currentActivity).onDestroy();
        }
        GameActivity.setServices(null);
    }

    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    @Override
    public void showBanner(android.app.Activity host, boolean show) {
        record("banner " + show);
    }

    @Override
    public void showRect(android.app.Activity host, boolean show) {
        record("rect " + show);
    }

    @Override
    public void showInterstitial(android.app.Activity host) {
        record("interstitial");
    }

    @Override
    public void showRewardedVideo(android.app.Activity host) {
        record("video");
        Thread player = new Thread(GameActivity::rewardedVideoWatched);
        player.start();
        try {
            player.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    @Override
    public void showTip(android.app.Activity host, String message) {
        record("tip " + message);
    }

    @Override
    public void postEvent(String eventName, String json) {
        record("event " + eventName + " " + json);
    }
}
