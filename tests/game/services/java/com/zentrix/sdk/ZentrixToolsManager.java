package com.zentrix.sdk;

import android.app.Activity;

/** A double of the SDK's device tools. */
public final class ZentrixToolsManager {
  private static final ZentrixToolsManager INSTANCE = new ZentrixToolsManager();

  private ZentrixToolsManager() {}

  public static ZentrixToolsManager instance() {
    return INSTANCE;
  }

  public void ZentrixVibrator(Activity activity, long milliseconds) {
    CallLog.add("ZentrixVibrator", activity, milliseconds);
  }

  public String ZentrixGetVersionName(Activity activity) {
    CallLog.add("ZentrixGetVersionName", activity);
    return "2.4.1";
  }

  public void ZentrixTurnToStoreDetail(Activity activity) {
    CallLog.add("ZentrixTurnToStoreDetail", activity);
  }

  public float ZentrixGetStatusBarHeight(Activity activity) {
    CallLog.add("ZentrixGetStatusBarHeight", activity);
    return 48.5f;
  }
}
