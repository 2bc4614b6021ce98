package com.zentrix.sdk;

/** A double of the analytics bridge class: every method takes strings and is logged. */
public final class ADsManager {
  private static final ADsManager INSTANCE = new ADsManager();

  private ADsManager() {}

  public static ADsManager getInstance() {
    return INSTANCE;
  }

  public void TD_Event(String eventName, String json) {
    CallLog.add("TD_Event", eventName, json);
  }

  public void setThinkingDataUserSuperProperty(String json) {
    CallLog.add("setThinkingDataUserSuperProperty", json);
  }

  public void setThinkingDataUserProperty(String json) {
    CallLog.add("setThinkingDataUserProperty", json);
  }

  public void setThinkingDataUserOnce(String json) {
    CallLog.add("setThinkingDataUserOnce", json);
  }

  public void setThinkingDataUserAdd(String json) {
    CallLog.add("setThinkingDataUserAdd", json);
  }

  public void TrackThinkingEvent(String eventName, String json) {
    CallLog.add("TrackThinkingEvent", eventName, json);
  }

  public void SetThinkingSuperProperties(String json) {
    CallLog.add("SetThinkingSuperProperties", json);
  }

  public void SetThinkingUserSetProperties(String json) {
    CallLog.add("SetThinkingUserSetProperties", json);
  }

  public void SetThinkingUserAddOnceProperties(String json) {
    CallLog.add("SetThinkingUserAddOnceProperties", json);
  }

  public void SetThinkingUserSetOnceProperties(String json) {
    CallLog.add("SetThinkingUserSetOnceProperties", json);
  }

  public void TrackFirebaseEvent(String eventName, String json) {
    CallLog.add("TrackFirebaseEvent", eventName, json);
  }

  public void TrackAppsflyerEvent(String eventName, String json) {
    CallLog.add("TrackAppsflyerEvent", eventName, json);
  }
}
