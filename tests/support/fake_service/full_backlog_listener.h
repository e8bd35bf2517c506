#pragma once
// A loopback address whose connections never complete, for connection
// time-outs without any outside network: a listening socket with a backlog of
// zero that never accepts, whose accept queue is filled at once by a few
// connections of its own. The kernel then drops every further connection
// request, so a client's connect hangs until its own time-out.
// (Linux and other POSIX systems.)
#include <QtGlobal>

#include <vector>

namespace lk::test {

class FullBacklogListener {
 public:
  FullBacklogListener();
  ~FullBacklogListener();
  FullBacklogListener(const FullBacklogListener&) = delete;
  FullBacklogListener& operator=(const FullBacklogListener&) = delete;

  bool isValid() const { return port_ != 0; }
  quint16 port() const { return port_; }

 private:
  int listener_ = -1;
  std::vector<int> fillers_;
  quint16 port_ = 0;
};

}  // namespace lk::test
