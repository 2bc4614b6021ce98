package com.zentrix.sdk;

/** A double of the SDK's Firebase forwarder. */
public final class ZentrixFirebaseManager {
  private static final ZentrixFirebaseManager INSTANCE = new ZentrixFirebaseManager();

  private ZentrixFirebaseManager() {}

  public static ZentrixFirebaseManager instance() {
    return INSTANCE;
  }

  public void ZentrixLogFirebaseEvent(String eventName, String parameters) {
    CallLog.add("ZentrixLogFirebaseEvent", eventName, parameters);
  }

  public void ZentrixLogFirebaseUserProperty(String key, String value) {
    CallLog.add("ZentrixLogFirebaseUserProperty", key, value);
  }
}
