#include "document/record_classifier.h"

namespace {

RecordClassifierMaker registeredMaker = nullptr;

} // namespace

void setRecordClassifierMaker(RecordClassifierMaker maker)
{
  registeredMaker = maker;
}

std::unique_ptr<RecordClassifier> recordClassifierFor(int language)
{
  return registeredMaker != nullptr ? registeredMaker(language) : nullptr;
}
