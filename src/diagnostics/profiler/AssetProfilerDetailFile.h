#pragma once

#include "diagnostics/profiler/AssetProfilerDetail.h"
#include "engine/base/Bytes.h"

/// The file form of an asset snapshot: the published binary format for serialized object graphs, as a standard
/// serializer of that format lays it out, under the client's own library and type names. The reader knows only the
/// three record classes, the generic lists of them and of strings, strings, nulls and references, and makes nothing
/// from a name that the file gives.
namespace AssetProfilerDetailFile {

Engine::Bytes Write(const AssetProfilerDetail& snapshot);
/// None when the root object is of another class, found before anything else is read. A file that names another
/// class elsewhere, refers to an id that it never defines, is cut short or holds a member of the wrong kind builds
/// nothing and throws an error that names `fileName`.
Ref<AssetProfilerDetail> Read(Engine::ByteView bytes, const std::string& fileName);

} // namespace AssetProfilerDetailFile
