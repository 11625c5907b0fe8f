// The printed output: text wrapped at the printer line width, kept until the
// page is complete and written in one piece.
#include "frame/printer.h"

#include <string>

#include "frame/configuration.h"
#include "frame/console.h"
#include "frame/errors.h"
#include "frame/module_texts.h"
#include "frame/text_file_reader.h"
#include "frame/printer_state.h"

namespace frame {

// A page holds some thousands of bytes; a feature that never ejects still
// writes in pieces of this size.
constexpr std::size_t kFlushSize = 64 * 1024;

void Printer::State::EnsureOpen(bool codesFollow) {
  if (channel || !reopen) return;
  reopen = false;
  OpenPort(destination);
  lastWasCommand = channel->IsCommand();
  failed = false;
  column = 0;
  pending.clear();
  jobPrinted = textAfterEject = false;
  ejects = 0;
  jobHasBytes = false;
  if (!codesFollow && !codesInForce.empty()) {
    pending = codesInForce;
    jobHasBytes = true;
  }
}

void Printer::State::Write(std::string_view bytes) {
  EnsureOpen();
  if (!channel) throw std::logic_error("printer output without an open destination");
  RaiseDeferred();
  if (bytes.empty()) return;
  jobHasBytes = true;
  if (kind == Kind::Screen) {
    channel->Write(bytes);
    return;
  }
  pending += bytes;
  if (pending.size() >= kFlushSize) Flush();
}

void Printer::State::Flush() {
  if (pending.empty() || !channel) return;
  const std::string bytes = std::move(pending);
  pending.clear();
  try {
    channel->Write(bytes);
  } catch (const platform::IoError& error) {
    failed = true;
    throw FromIo(error, kLocationOutput);
  }
}

void Printer::State::FlushBeforeKeyWait() {
  try {
    Flush();
  } catch (const Failure& failure) {
    deferred = failure;
  }
}

void Printer::State::RaiseDeferred() {
  if (!deferred) return;
  const Failure failure = *deferred;
  deferred.reset();
  throw failure;
}

void Printer::State::Output(std::string_view text, bool lineEnd) {
  State& s = *this;
  EnsureOpen();
  if (!text.empty() || lineEnd) s.jobPrinted = s.textAfterEject = true;
  if (s.kind != Kind::Port) {
    std::string bytes(text);
    if (lineEnd) bytes += "\r\n";
    Write(bytes);
    return;
  }
  // The printer line width: a CR LF goes in before the 133rd character of a
  // line. Control characters take no column.
  std::string bytes;
  bytes.reserve(text.size() + 2);
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      s.column = 0;
    } else if (static_cast<unsigned char>(c) >= 32) {
      if (s.column == kPrinterLineWidth) {
        bytes += "\r\n";
        s.column = 0;
      }
      ++s.column;
    }
    bytes += c;
  }
  if (lineEnd) {
    bytes += "\r\n";
    s.column = 0;
  }
  Write(bytes);
}

// A printer code printed by itself takes no column of the line.
void Printer::Print(std::string_view text) {
  for (int line = 1; line <= 11; ++line) {
    if (!text.empty() && text == Code(line)) {
      state_->Write(text);
      return;
    }
  }
  state_->Output(text, false);
}

void Printer::PrintLine(std::string_view text) { state_->Output(text, true); }

// The page is complete: it goes out now.
void Printer::Eject() {
  state_->Write(Code(1));
  ++state_->ejects;
  state_->textAfterEject = false;
  state_->Flush();
}

void Printer::Flush() {
  state_->RaiseDeferred();
  state_->Flush();
}

}  // namespace frame
