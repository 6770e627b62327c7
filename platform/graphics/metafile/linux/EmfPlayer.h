#pragma once
// Plays the records of an enhanced metafile on a device context.
#include <cstdint>
#include <span>

#include "platform/graphics/metafile/linux/GdiDevice.h"
#include "platform/graphics/metafile/linux/PlayingTime.h"

// Plays from the record at firstRecord to EMR_EOF, or to the first record whose size does
// not fit in what is left, or until the time is over. Records the player does not know are
// skipped.
void PlayEnhancedRecords(
    std::span<const std::uint8_t> metafile, std::size_t firstRecord, GdiDevice& device,
    PlayingTime::Clock::time_point until = PlayingTime::Clock::time_point::max(),
    const std::atomic<bool>* abandoned = nullptr);
