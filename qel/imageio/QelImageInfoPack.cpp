/*
 * Manages the chain of image blocks behind a pack and its fixed-size path buffer. Blocks and their
 * DIBs are freed separately, so DestroyAllDibs has to run while the chain still exists.
 */
#include "qel/imageio/QelImageInfoPack.h"

#include "dib/DibHelpers.h"

#include <cstring>

CQelImageInfoPack::CQelImageInfoPack() {
    std::memset(m_szPath, 0, sizeof(m_szPath));
}

CQelImageInfoPack::~CQelImageInfoPack() {
    DeleteChain();
}

void CQelImageInfoPack::DestroyAllDibs() {
    for (CQelSubImageBlock* block = this; block; block = block->m_pNext) {
        FreeDib(block->m_pDib);
        FreeDib(block->m_pMask);
        block->m_pDib = nullptr;
        block->m_pMask = nullptr;
    }
}

void CQelImageInfoPack::DeleteChain() {
    CQelSubImageBlock* block = m_pNext;
    m_pNext = nullptr;
    while (block) {
        // Read before the delete, which takes the link with it.
        CQelSubImageBlock* next = block->m_pNext;
        delete block;
        block = next;
    }
}

BOOL CQelImageInfoPack::SetPath(const std::string& path) {
    std::memset(m_szPath, 0, sizeof(m_szPath));
    // A path of kPathSize characters is refused too, leaving room for the terminating zero.
    if (path.empty() || path.size() >= kPathSize || path.find('\0') != std::string::npos)
        return FALSE;
    std::memcpy(m_szPath, path.data(), path.size());
    return TRUE;
}

std::string CQelImageInfoPack::GetPath() const {
    return std::string(m_szPath, strnlen(m_szPath, kPathSize));
}
