#pragma once

// The messages of the media players' device errors. They read like the
// system's own media error texts, one for each fault a player can tell apart,
// so that the error box says what went wrong with which kind of file.
namespace stakko::media {

inline constexpr char kFileNotFound[] =
    "The specified file was not found. Make sure the path and filename are correct.";
inline constexpr char kFileUnreadable[] =
    "The specified file cannot be read. Make sure it is a file and that you have "
    "permission to read it.";
inline constexpr char kNotWave[] =
    "The specified file is not a wave audio file. Make sure it is a WAV file.";
inline constexpr char kNotMidi[] =
    "The specified file is not a MIDI file. Make sure it is a MIDI sequence.";
inline constexpr char kUnknownType[] =
    "The specified file is neither a wave audio file nor a MIDI file.";
inline constexpr char kDamagedWave[] =
    "The wave audio file is damaged or uses a format that cannot be played.";
inline constexpr char kDamagedMidi[] = "The MIDI file is damaged and cannot be played.";
inline constexpr char kWaveTooLarge[] =
    "The wave audio file is too long to be played. Use a shorter sound or a lower sample rate.";
inline constexpr char kMidiTooLarge[] = "The MIDI file holds too many events to be played.";
inline constexpr char kSequencerFailed[] = "The MIDI sequencer cannot play the specified file.";
inline constexpr char kNoDevice[] = "No MCI device open";
inline constexpr char kUnknownError[] = "Unknown error code";

}  // namespace stakko::media
