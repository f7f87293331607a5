// The file of an animated-GIF export, written a batch of images at a time as the export makes
// them: into a new file beside the target, which takes the target's place only once the whole
// file is written, so a failed export leaves what was there.
#pragma once

#include "animation/export/GifImage.h"
#include "platform/ReplacingFile.h"
#include "qel/imageio/QelGifStream.h"
#include "qel/imageio/QelImageInfoPack.h"

#include <memory>
#include <string>
#include <vector>

// What the whole file shares.
struct GifFileFacts {
    int width = 0; // logical screen
    int height = 0;
    int paletteSize = 0;
    int transIndex = -1; // -1: none
    int loopCount = 0;   // 0: forever
};

class CGifFileWriter {
public:
    explicit CGifFileWriter(const GifFileFacts& facts);
    ~CGifFileWriter();

    // Creates the new file beside the target. FALSE when it cannot be made.
    BOOL Create(const std::string& target);
    // The next image of the file (a palette image of the export's palette, taken over) with
    // its delay and the frame's descriptor and graphic-control bytes. The first image's colour
    // table is the file's. False when a batch could not be written.
    bool Add(GifImage&& image, WORD delay, BYTE descriptor, BYTE control);
    // Writes what is left and the trailer, then puts the file in the target's place. FALSE
    // when any of it fails (the new file is then removed).
    BOOL Commit();
    // Why the file could not be made or written.
    const SWriteFailure& GetFailure() const { return m_file.GetFailure(); }

private:
    struct Pending {
        GifImage image;
        CQelSubImageBlock block;
    };
    bool Flush();

    GifFileFacts m_facts;
    CQelGifExportData m_record;
    CReplacingFile m_file;
    CQelGifStream m_stream;
    bool m_bBegun = false;
    bool m_bFailed = false;
    std::vector<std::unique_ptr<Pending>> m_pending;
};
