#pragma once
// What a loader works out for each record while the record's bytes are still in the cache: the
// classes a view derives of a document's records (record_classes.h), so that no jump into a
// large file waits for them afterwards. A record's entry follows from its text and a state of
// two values carried from the record before it. The view layer says how; the document only
// runs it, on the loading threads, for each state a part of the file may be entered in.

#include <array>
#include <cstdint>
#include <memory>

#include "document/record_index.h"

class RecordClassifier {
public:
  virtual ~RecordClassifier() = default;

  // The rule the entries are worked out by, as RecordClasses::meaning holds it.
  virtual std::array<uint8_t, 32> meaning() const = 0;
  // The entry of `record` entered with `state`; `state` becomes what the record hands on to the
  // next. Called from several threads at once: it reads nothing that changes during a load.
  virtual uint8_t classify(const SourceRecord& record, bool& state) const = 0;
};

// Makes the classifier for a view of a file in `language`, or nothing.
using RecordClassifierMaker = std::unique_ptr<RecordClassifier> (*)(int language);

// The view layer registers its maker; recordClassifierFor gives nothing while none is.
void setRecordClassifierMaker(RecordClassifierMaker maker);
std::unique_ptr<RecordClassifier> recordClassifierFor(int language);
