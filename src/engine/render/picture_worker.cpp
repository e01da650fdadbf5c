/*
 * Carries picture jobs to a background worker and their results back through late replies.
 * `Decode` and `EncodePng` each wrap their work in a job for `Answer`, which posts it and queues a
 * reply that waits for the job's ticket.
 */
#include "engine/render/picture_worker.h"

#include <exception>
#include <functional>

#include "engine/base/per_run.h"
#include "engine/base/run_config.h"
#include "engine/device/background_worker.h"
#include "engine/device/late_replies.h"

namespace engine {
namespace {

struct Jobs {
  LateReplies replies;
  // Last, so that it finishes the jobs that are still waiting before the rest goes.
  BackgroundWorker worker;
};

template <class T>
void Answer(std::function<T()> job, Callback<const T&> onDone) {
  Jobs& jobs = PerRun<Jobs>();
  // Shared by the job, which writes it, and the reply, which reads it only once the ticket is
  // done.
  const auto result = std::make_shared<T>();
  const BackgroundWorker::Ticket ticket =
      jobs.worker.Post([result, job = std::move(job)] { *result = job(); });
  const auto isReady = [&jobs, ticket] {
    // Blocks until the job is finished, so the reply is ready the first time it is asked.
    if (CurrentRun().virtualClockStart) jobs.worker.WaitFor(ticket);
    return jobs.worker.IsDone(ticket);
  };
  jobs.replies.After(
      0, Callback<>::SelfContained([result, onDone = std::move(onDone)] { onDone(*result); }),
      isReady);
}

}  // namespace

void PictureWorker::Decode(std::string bytes, Callback<const std::shared_ptr<Texture>&> onDecoded) {
  Answer<std::shared_ptr<Texture>>(
      [bytes = std::move(bytes)]() -> std::shared_ptr<Texture> {
        std::optional<Texture> picture = Texture::Decode(bytes);
        return picture ? std::make_shared<Texture>(std::move(*picture)) : nullptr;
      },
      std::move(onDecoded));
}

void PictureWorker::EncodePng(std::shared_ptr<const Texture> picture,
                              Callback<const std::string&> onEncoded) {
  // The job holds a share of the picture, so the caller may let go of its own at once.
  Answer<std::string>(
      [picture = std::move(picture)]() -> std::string {
        try {
          return picture->EncodePng();
        } catch (const std::exception&) {
          return {};
        }
      },
      std::move(onEncoded));
}

}  // namespace engine
