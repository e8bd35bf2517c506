#include "features/tv_install/domain/repositories/tv_install_repository.h"

#include <stdexcept>

namespace lk {

TvEndpointStream::TvEndpointStream(std::function<void()> onListen, std::function<void()> onCancel)
    : onListen_(std::move(onListen)), onCancel_(std::move(onCancel)) {}

void TvEndpointStream::listen(Listener listener) {
  if (listened_) throw std::logic_error("A scan has one listener");
  listened_ = true;
  listener_ = std::move(listener);
  if (std::function<void()> start = std::move(onListen_)) start();
}

void TvEndpointStream::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  listener_ = {};
  if (std::function<void()> stop = std::move(onCancel_)) stop();
}

void TvEndpointStream::add(const AdbEndpoint& endpoint) {
  if (closed_ || cancelled_ || !listener_.onEndpoint) return;
  // A copy: the listener may cancel from inside its own callback.
  const std::function<void(const AdbEndpoint&)> deliver = listener_.onEndpoint;
  deliver(endpoint);
}

void TvEndpointStream::addError(std::exception_ptr error) {
  if (closed_ || cancelled_ || !listener_.onError) return;
  const std::function<void(std::exception_ptr)> deliver = listener_.onError;
  deliver(std::move(error));
}

void TvEndpointStream::close() {
  if (closed_) return;
  closed_ = true;
  if (cancelled_) return;
  // The listener may drop the stream from inside its own callback.
  const std::function<void()> done = listener_.onDone;
  listener_ = {};
  if (done) done();
}

}  // namespace lk
