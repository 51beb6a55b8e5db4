// libFuzzer target for the save file loader: any bytes must either load or be refused with a message,
// never crash or read outside the input. A refused file leaves the record fresh; a loaded record
// writes back to bytes that load to the same record, and writing that again gives the same bytes.
#include "game/core/SavedDatas.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "SaveLoaderFuzz: %s\n", what);
        std::abort();
    }
}

void CheckRoundTrip(const game::SavedDatas& record) {
    std::string bytes = record.ToSaveBytes();
    game::SavedDatas again;
    std::string error;
    Require(again.ReadSaveBytes(bytes, error), "written save does not load");
    Require(again == record, "written save loads to another record");
    Require(again.ToSaveBytes() == bytes, "writing a loaded save twice gives different bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    game::SavedDatas record;
    std::string error;
    if (!record.ReadSaveBytes(bytes, error)) {
        Require(!error.empty(), "refused without a message");
        Require(record == game::SavedDatas{}, "refused save changed the record");
        return 0;
    }
    CheckRoundTrip(record);
    record.Repair(3, 1);
    CheckRoundTrip(record);
    game::SavedDatas repairedTwice = record;
    repairedTwice.Repair(3, 1);
    Require(repairedTwice == record, "repair changed a repaired record");
    return 0;
}
