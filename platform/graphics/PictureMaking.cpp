#include "platform/graphics/PictureMaking.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

struct PictureMaking::Job {
  PictureMaker make;
  std::atomic<bool> abandoned{false};
  bool made = false;       // by the maker's thread, under its lock
  bool waitedFor = false;  // a drawing has waited for it once: no drawing waits again
  std::optional<PixelImage> pixels;
};

namespace {

using Job = PictureMaking::Job;

// The thread that makes the pictures, and what it has to make. It lives as long as the
// program: when the program ends, nothing is being made (every picture ended first).
class Maker {
 public:
  std::mutex mutex;
  std::condition_variable done;  // a picture was made

  void Queue(std::shared_ptr<Job> job) {
    const std::lock_guard<std::mutex> lock(mutex);
    queue_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wanted_.notify_one();
  }

  // Called with the lock held: the job is forgotten, and ended if it is being made.
  void Abandon(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Job>& job) {
    job->abandoned = true;
    std::erase(queue_, job);
    done.wait(lock, [&] { return current_ != job; });
  }

  std::uint64_t Made() {
    const std::lock_guard<std::mutex> lock(mutex);
    return made_;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      wanted_.wait(lock, [&] { return !queue_.empty(); });
      current_ = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      std::optional<PixelImage> pixels;
      try {
        pixels = current_->make(current_->abandoned);
      } catch (const std::exception&) {
        // Out of memory while making it, say: the picture shows nothing, as one that drew
        // nothing does.
      }
      lock.lock();
      current_->pixels = std::move(pixels);
      current_->made = true;
      current_.reset();
      ++made_;
      done.notify_all();
    }
  }

  std::condition_variable wanted_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::shared_ptr<Job> current_;
  std::uint64_t made_ = 0;
  std::thread thread_;
};

Maker& TheMaker() {
  static Maker* const maker = new Maker;  // never ended: its thread may wait to the last
  return *maker;
}

PaintWait* currentPaint = nullptr;

}  // namespace

PictureMaking::PictureMaking(PictureMaker make) : job_(std::make_shared<Job>()) {
  job_->make = std::move(make);
  TheMaker().Queue(job_);
}

PictureMaking::~PictureMaking() {
  Maker& maker = TheMaker();
  std::unique_lock<std::mutex> lock(maker.mutex);
  if (!job_->made) maker.Abandon(lock, job_);
}

const PixelImage* PictureMaking::Pixels() {
  Maker& maker = TheMaker();
  std::unique_lock<std::mutex> lock(maker.mutex);
  const auto made = [this] { return job_->made; };
  if (!made()) {
    PaintWait* paint = PaintWait::Current();
    if (!paint) {
      maker.done.wait(lock, made);
    } else if (!job_->waitedFor && paint->Waits()) {
      job_->waitedFor = true;
      maker.done.wait_until(lock, paint->Until(), made);
    }
    if (!made()) {
      paint->NoteLeft();
      return nullptr;
    }
  }
  return job_->pixels ? &*job_->pixels : nullptr;
}

PaintWait::PaintWait(std::chrono::milliseconds wait)
    : until_(std::chrono::steady_clock::now() + wait),
      waits_(wait.count() > 0),
      outer_(currentPaint) {
  currentPaint = this;
}

PaintWait::~PaintWait() {
  currentPaint = outer_;
}

PaintWait* PaintWait::Current() {
  return currentPaint;
}

std::uint64_t PicturesMade() {
  return TheMaker().Made();
}
