#pragma once
// One running copy per data folder: the first start holds a lock and listens on a
// local socket; a later start with the same folder asks it to show its main window
// and ends. Copies with different data folders do not see each other. The lock and
// the socket are per user; a copy that was killed leaves a stale lock and socket,
// which the next start takes over. This header names no Qt type.

#include <functional>
#include <memory>
#include <string>

namespace quelda {

class SingleInstance {
  public:
    enum class Role {
        First,    // this process runs the program; ShowRequests reach onShow
        Running,  // another copy runs and has been asked to show its window
        Unknown,  // another copy holds the lock but did not answer in time
    };

    /// `dataFolder` is the folder of the program's files (canonicalised here).
    explicit SingleInstance(const std::string& dataFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// Takes the lock, or asks the copy that has it to show its window. Needs no
    /// application object, so a later start can end before it makes one. Two starts at
    /// the same moment: exactly one gets First.
    Role Claim();
    /// What a show request of a later start does (First only); runs in the event loop.
    /// Requests are served from the first call made while the application exists.
    void SetOnShow(std::function<void()> onShow);

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quelda
