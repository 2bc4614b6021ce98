package com.zentrix.sdk;

import java.util.ArrayList;
import java.util.List;

/** Every call the doubles receive, as "method(arg, arg)", for the test to read back. */
final class CallLog {
  private static final List<String> calls = new ArrayList<>();

  private CallLog() {}

  static synchronized void add(String method, Object... args) {
    StringBuilder line = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; i++) {
      if (i > 0) line.append(", ");
      line.append(args[i]);
    }
    calls.add(line.append(')').toString());
  }

  /** The calls so far, one a line, and forgets them. */
  static synchronized String take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }
}
