#include "RuleFileWatch.h"

namespace quorvane {
namespace {

// Long enough for an editor's writes of one save to arrive together, short
// enough that the change shows while the user still looks.
constexpr int kSettleMs = 150;
// A folder that never falls quiet (a log written beside the rule file) must
// not hold an edit back for ever: the wait is not started again after this.
constexpr int kLongestWaitMs = 1000;

QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

RuleFileWatch::RuleFileWatch(QObject* parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &RuleFileWatch::settle);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &RuleFileWatch::noticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &RuleFileWatch::noticed);
}

void RuleFileWatch::noticed() {
    // Every notice starts the wait again, so a save is looked at once it is
    // over, within the longest wait.
    if (!m_settle.isActive())
        m_waiting.start();
    if (m_waiting.elapsed() < kLongestWaitMs)
        m_settle.start();
}

void RuleFileWatch::watch(const std::filesystem::path& path) {
    m_settle.stop();
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    std::error_code error;
    m_path = path.empty() ? path : std::filesystem::absolute(path, error);
    m_loaded = FileStamp::of(m_path);
    addPaths();
}

void RuleFileWatch::addPaths() {
    if (m_path.empty())
        return;
    QStringList wanted;
    // The file is watched only while it exists; its folder notices its
    // return. A watch on a file since replaced follows the old file: it is
    // made again on the new one.
    const FileStamp file = FileStamp::of(m_path);
    const bool replaced = file.device != m_watchedFile.device || file.inode != m_watchedFile.inode;
    if (replaced && m_watcher.files().contains(qPath(m_path)))
        m_watcher.removePath(qPath(m_path));
    m_watchedFile = file;
    if (file.exists)
        wanted << qPath(m_path);
    wanted << qPath(m_path.parent_path());
    std::error_code error;
    const auto target = std::filesystem::weakly_canonical(m_path, error);
    if (!error && target.parent_path() != m_path.parent_path())
        wanted << qPath(target.parent_path());
    for (const QString& each : wanted)
        if (!m_watcher.files().contains(each) && !m_watcher.directories().contains(each))
            m_watcher.addPath(each);
}

void RuleFileWatch::settle() {
    // A file replaced by a rename is a new file: its watch is made again.
    addPaths();
    const FileStamp now = FileStamp::of(m_path);
    if (now == m_loaded)
        return; // another file of the folder, or the change already loaded
    m_loaded = now;
    emit changed();
}

} // namespace quorvane
