package com.neatly.engine;

import android.app.Activity;

/** The engine's player class as the app ships it: the current activity and the way back to the scene. */
public final class NeatlyPlayer {
  public static Activity currentActivity = new Activity("NeatlyActivity");

  private NeatlyPlayer() {}

  /** Queues method(message) for the named scene object; bound by the engine when its bridge starts. */
  public static native void SendMessage(String object, String method, String message);
}
