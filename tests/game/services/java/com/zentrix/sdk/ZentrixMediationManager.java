package com.zentrix.sdk;

import com.neatly.engine.NeatlyPlayer;

/** A double of the SDK's mediation manager: ads are ready, and shows answer from an SDK thread. */
public final class ZentrixMediationManager {
  private static final ZentrixMediationManager INSTANCE = new ZentrixMediationManager();
  private boolean rewardReady = true;
  private boolean nextVideoWatched = true;

  private ZentrixMediationManager() {}

  public static ZentrixMediationManager getInstance() {
    return INSTANCE;
  }

  private static void callback(String code) {
    NeatlyPlayer.SendMessage("ZentrixSDK", "ZentrixCallback", code);
  }

  /** Answers on a thread of its own, as a real SDK does, and returns once the codes are sent. */
  private static void answer(String... codes) {
    Thread sdkThread =
        new Thread(
            () -> {
              for (String code : codes) callback(code);
            });
    sdkThread.start();
    try {
      sdkThread.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  // Test controls.
  public void SetRewardReady(int ready) {
    rewardReady = ready != 0;
  }

  public void SetNextVideoWatched(int watched) {
    nextVideoWatched = watched != 0;
  }

  public String TakeCalls() {
    return CallLog.take();
  }

  // The SDK's own methods.
  public boolean ZentrixIsRewardADReady(String scenes) {
    CallLog.add("ZentrixIsRewardADReady", scenes);
    return rewardReady;
  }

  public boolean ZentrixIsIntertitialADReady(String scenes) {
    CallLog.add("ZentrixIsIntertitialADReady", scenes);
    return true;
  }

  public boolean ZentrixIsNativeADReady(String scenes) {
    CallLog.add("ZentrixIsNativeADReady", scenes);
    return false;
  }

  public void ZentrixShowRewardAdOmnu(String scenes) {
    CallLog.add("ZentrixShowRewardAdOmnu", scenes);
    if (nextVideoWatched)
      answer("Zentrix_REWARD_OPEN", "Zentrix_REWARD_COMPLETE", "Zentrix_REWARD_CLOSE");
    else answer("Zentrix_REWARD_OPEN", "Zentrix_REWARD_CLOSE");
    nextVideoWatched = true;
  }

  public void ZentrixShowInterstitialOmnu(String scenes) {
    CallLog.add("ZentrixShowInterstitialOmnu", scenes);
    answer("Zentrix_INTERSTITIAL_OPEN", "Zentrix_INTERSTITIAL_CLOSE");
  }

  public void ZentrixShowNativeOmnu(String scenes) {
    CallLog.add("ZentrixShowNativeOmnu", scenes);
    throw new IllegalStateException("no native ad for " + scenes);
  }

  public void ZentrixShowSplashADWithOmnu(String scenes) {
    CallLog.add("ZentrixShowSplashADWithOmnu", scenes);
  }

  public void ZentrixCancelSplashADWithOmnu() {
    CallLog.add("ZentrixCancelSplashADWithOmnu");
  }

  public void ZentrixShowCollapsibleBannerView() {
    CallLog.add("ZentrixShowCollapsibleBannerView");
  }

  public void ZentrixHideCollapsibleBannerView() {
    CallLog.add("ZentrixHideCollapsibleBannerView");
  }

  public void ZentrixShowBannerView() {
    CallLog.add("ZentrixShowBannerView");
  }

  public void ZentrixHideBannerView() {
    CallLog.add("ZentrixHideBannerView");
  }

  public void ZentrixShowMRECBannerView() {
    CallLog.add("ZentrixShowMRECBannerView");
  }

  public void ZentrixHideMRECBannerView() {
    CallLog.add("ZentrixHideMRECBannerView");
  }
}
