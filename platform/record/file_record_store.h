#pragma once
// The saved record as a file in the per-user data folder. A write replaces the file
// atomically, so that a crash or a full disk leaves the former record whole.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/services.h"

namespace platform {

class FileRecordStore : public rt::RecordStore {
 public:
  /// Records live in `folder` (made on the first write). Temporary files that saves killed
  /// half-way left there are removed.
  explicit FileRecordStore(std::filesystem::path folder);

  /// $XDG_DATA_HOME/tarnelle, or ~/.local/share/tarnelle; empty when neither is known.
  static std::filesystem::path defaultFolder();
  /// A record name is a plain file name: letters, digits, '_' and '-', at most 64, so that
  /// no name can reach outside the folder.
  static bool validName(const std::string& name);

  /// Nothing when the name is not valid, the file is missing or damaged, or it is not a
  /// regular file (a FIFO or a device in its place is never waited for).
  std::optional<rt::Record> read(const std::string& name) override;
  /// Writes a temporary file beside the record, syncs it, renames it over the record and
  /// syncs the folder. False (the former record untouched) when a step up to the rename
  /// fails; once renamed the record is written, whatever the folder's sync says.
  bool write(const std::string& name, const rt::Record& record) override;
  std::string lastWriteError() const override { return lastError_; }

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path pathOf(const std::string& name) const;

  /// The file's text for a record, and the record back from a text (nothing if damaged).
  static std::string encode(const rt::Record& record);
  static std::optional<rt::Record> decode(const std::string& text);

 protected:
  /// Makes the rename durable; false when the folder could not be synced.
  virtual bool syncFolder() const;

 private:
  bool fail(std::string why);

  std::filesystem::path folder_;
  std::string lastError_;
};

}  // namespace platform
