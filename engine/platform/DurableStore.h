#pragma once

namespace engine {

// Where the data folder's files outlive the program. On the desktop they are files on disk, made
// durable by Files itself (flush, rename, folder sync), so Commit has nothing left to do. In a browser
// the folder lives in memory, mirrored from IndexedDB when the page loads; Commit copies every change
// since the last one into IndexedDB in one transaction, so a reload sees either the old or the new file.
class DurableStore {
 public:
  // Called by Files after every finished replace or move aside.
  static void Commit();
};

}  // namespace engine
