#pragma once

#include "common/FileStamp.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>
#include <optional>

namespace quorvane {

// Watches the rule file for edits made by any program: appended to, written
// in place, or replaced by a new file renamed over it. Editors that save by
// renaming end a watch on the file itself, so its folder is watched too (and
// the folder the file leads to when it is a link), and the file's own watch
// is renewed. A burst of notices (an editor's several writes, the folder's
// and the file's notices of one save) settles into one changed(), sent only
// when the file's state differs from the one last loaded.
class RuleFileWatch : public QObject {
    Q_OBJECT
public:
    explicit RuleFileWatch(QObject* parent = nullptr);

    // Watches `path` (a relative one as the working folder finds it now;
    // empty: nothing) and takes its present state as the one loaded.
    void watch(const std::filesystem::path& path);
    const std::filesystem::path& path() const { return m_path; }

signals:
    void changed();

private:
    // What tells one version of the file from another without reading it.
    void noticed();
    void addPaths();
    void settle();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    // Since the first notice the settling waits for.
    QElapsedTimer m_waiting;
    std::filesystem::path m_path;
    FileStamp m_loaded;
    // The file the watch on m_path was made on.
    FileStamp m_watchedFile;
};

} // namespace quorvane
