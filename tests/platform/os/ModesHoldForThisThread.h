#pragma once
// Lets the file modes hold for the calling thread while it lives, even where
// the tests run as root: the thread gives up reading and writing past them
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) and takes them back at the end.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace plat::test {

class ModesHoldForThisThread {
 public:
  ModesHoldForThisThread() {
    syscall(SYS_capget, &header_, kept_);
    std::memcpy(dropped_, kept_, sizeof kept_);
    dropped_[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, dropped_);
  }
  ~ModesHoldForThisThread() { syscall(SYS_capset, &header_, kept_); }
  ModesHoldForThisThread(const ModesHoldForThisThread&) = delete;
  ModesHoldForThisThread& operator=(const ModesHoldForThisThread&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct kept_[_LINUX_CAPABILITY_U32S_3] = {};
  __user_cap_data_struct dropped_[_LINUX_CAPABILITY_U32S_3] = {};
};

}  // namespace plat::test
