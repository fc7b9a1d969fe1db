#pragma once
// Reading a file and indexing its records on several threads at once. The file is cut into
// parts; each thread reads a part piece by piece and indexes each piece while it is still in
// the cache, from the first record start in its part (the byte after a line end starts a record
// whatever came before it). The parts' blocks are then joined in order, each part finishing the
// few records up to where the next part's first record starts, so the chain holds exactly the
// records buildRecordIndex makes of the same bytes. Given a classifier, each thread also works
// out its records' classes while they are in the cache, once for each state the part may be
// entered in, and the join chains the parts' outcomes in order.

#include <cstdint>
#include <functional>

#include "document/record_classes.h"
#include "document/record_index.h"

struct MemoryBudget;
class RecordClassifier;

// How a file is cut up for reading and indexing.
struct LoadPlan {
  int64_t partSize = 0;   // bytes a thread takes at a time
  int64_t pieceSize = 0;  // bytes read at a time within a part
  int threads = 1;        // threads that index, the calling one among them; 1: no thread is started
};

// The processors this process may run on (a container or taskset may give it fewer than the
// machine has).
int processorsToRunOn();

// The plan for a file of `fileSize` bytes on this machine within `budget`: a file under a few
// megabytes is read and indexed on the calling thread alone.
LoadPlan loadPlanFor(int64_t fileSize, const MemoryBudget& budget);

// Reads `length` bytes at `offset` into `into`; returns how many it read, fewer than `length`
// only where the file ends (it shrank), or -1 on a read error. Called from several threads.
using PieceReader = std::function<int64_t(char* into, int64_t offset, int64_t length)>;

// A reader of an open file: pread, again after a signal or a short read, until the piece is read
// or the file ends.
PieceReader fileReader(int fd);

enum class LoadResult { Loaded, NoMemory, TooLarge };

struct ViewSlot;

struct LoadedRecords {
  char* buffer = nullptr;  // the file's bytes (malloc'd); for an empty file a byte its one empty record points at
  int64_t size = 0;        // bytes read: fewer than asked when the file shrank while it was read
  RecordBlock* firstBlock = nullptr;
  int32_t recordCount = 0;
  RecordEnd usualLineEnd = EndUsual;  // what mostCommonLineEnd gives of the records
  PreparedClasses classes;            // the records' classes, when a classifier was given
  bool utf8 = false;  // the bytes are UTF-8 with a character of more than one byte among them

  void release();  // frees the buffer and the index
  // Hands the buffer and the index to `slot`, which then owns them, and the classes to the
  // store of its records; the view shows the bytes as UTF-8 when they are, else as code page 437.
  void giveTo(ViewSlot& slot);
};

// Reads `size` bytes through `read` into a new buffer and indexes them as `plan` says. The index
// may take at most `indexAllowance` bytes: past that the load is TooLarge, and NoMemory when an
// allocation fails; then nothing stays allocated. A read that ends early (the file shrank) is
// indexed as far as it went. With a `classifier` the classes of every record come too, unless
// memory for them ran short (the load itself goes on).
LoadResult loadRecords(int64_t size, const PieceReader& read, const LoadPlan& plan, int64_t indexAllowance,
                       LoadedRecords* out, const RecordClassifier* classifier = nullptr);

// Reads and indexes `size` bytes of the open file `fd` (left open) within the memory this
// process may use: TooLarge before anything is allocated when the file and the index estimated
// for it do not fit.
LoadResult loadFileRecords(int fd, int64_t size, LoadedRecords* out, const RecordClassifier* classifier = nullptr);
