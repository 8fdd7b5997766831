// Helper of the store test: rewrites a data file for ever (or ROUNDS times), holding it
// the way the game does. Every round sets ROUND and every counter key K1 ... Kn to the
// round's number and flushes; the test kills this process at random moments and checks
// that the file always holds one whole round and that nothing is left beside it.
#include <cstdio>
#include <string>

#include "store/encriptor.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: store_flush_child FILE KEYS [ROUNDS]\n");
    return 2;
  }
  const int keys = std::stoi(argv[2]);
  const int rounds = argc == 4 ? std::stoi(argv[3]) : -1;
  TEncriptor store(argv[1], true, TStoreAccess::Exclusive);
  if (!store.Valid()) {
    std::fprintf(stderr, "store_flush_child: %s is not a valid data file\n", argv[1]);
    return 3;
  }
  bool told = false;
  const int first = store.ReadInteger("ROUND") + 1;
  for (int round = first; rounds < 0 || round < first + rounds; ++round) {
    // Padding makes each flush long enough for a kill to land inside it now and then.
    const std::string value = std::to_string(round) + std::string(60, '.');
    store.WriteInteger("ROUND", round);
    for (int k = 1; k <= keys; ++k) store.WriteString("K" + std::to_string(k), value);
    store.Flush(true);
    // Tell the test a round is on disk, so that its kills land among the flushes and
    // not in a slow start-up (sanitizer builds start slowly, fsync can be slow).
    if (!told) {
      std::printf("flushed %d\n", round);
      std::fflush(stdout);
      told = true;
    }
  }
  return 0;
}
