package android.app;

/** Stands in for the Android activity that the device-tools calls take. */
public class Activity {
  private final String name;

  public Activity(String name) {
    this.name = name;
  }

  @Override
  public String toString() {
    return name;
  }
}
