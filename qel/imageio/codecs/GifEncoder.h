// Writing a GIF: the header with the global colour table and the loop record, then frames a
// batch at a time, each made ready (its own colour table where it needs one, its indices in file
// order, LZW-coded) on the processor's cores and written in order, then the trailer. The bytes
// go to the output as they are made, so a whole chain and a file written batch by batch come out
// the same.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/Progress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct GifFileType;
struct ColorMapObject;

namespace QelImageIO {

// One block as a frame of the file, its images checked.
struct GifFrameToWrite {
    const CQelSubImageBlock* block = nullptr;
    CDibSource colour;
    CDibSource mask;
    bool hasMask = false;

    bool Interlaced() const { return (block->m_byImageDesc & 0x40) != 0; }
};

// Checks a block as a frame: a palette image, a mask of its size (with a transparent index of
// one byte) or none, and a place that keeps the image within the 16-bit screen.
QELRESULT AttachGifFrame(const CQelSubImageBlock& block, GifFrameToWrite& frame);

// The global palette's size: the record's when it is a power of two from 2 to 256, else the
// first image's palette rounded up to one.
int GifGlobalPaletteSize(const CQelGifExportData* options, const CDibSource& first);
// The smallest power of two, at least 2, that is n or more.
int GifRoundUpPow2(int n);

class CGifEncoder {
public:
    // Receives the file's bytes in order; false stops the writing (QEL_E_WRITEFILE).
    using Output = std::function<bool(const BYTE* data, size_t size)>;

    explicit CGifEncoder(Output output);
    // An encoder not ended gives nothing more to its output.
    ~CGifEncoder();
    CGifEncoder(const CGifEncoder&) = delete;
    CGifEncoder& operator=(const CGifEncoder&) = delete;

    // The header: a width x height logical screen, a global table of paletteSize entries from
    // the first image's colour table, and the loop count of the record when animation is set.
    QELRESULT Begin(int width, int height, int paletteSize, const CDibSource& first,
                    const CQelGifExportData* options, bool animation);
    // The frames, after those written before; the very first frame of the file never has a
    // table of its own. Each row gathered counts towards totalRows on the progress.
    QELRESULT Write(const std::vector<GifFrameToWrite>& frames, CProgressReporter& progress,
                    int64_t totalRows);
    // The trailer.
    QELRESULT End();

    int GetPaletteSize() const { return m_paletteSize; }
    size_t GetFramesWritten() const { return m_framesWritten; }

private:
    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    struct MapFree {
        void operator()(ColorMapObject* map) const;
    };
    struct Scratch;
    static int WriteOut(GifFileType* gif, const unsigned char* buffer, int length);

    Output m_output;
    bool m_outputFailed = false;
    std::unique_ptr<GifFileType, Closer> m_gif;
    std::unique_ptr<ColorMapObject, MapFree> m_global;
    int m_paletteSize = 0;
    size_t m_framesWritten = 0;
    int64_t m_rowsDone = 0;
    std::vector<std::unique_ptr<Scratch>> m_scratch;
};

} // namespace QelImageIO
