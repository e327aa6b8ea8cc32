#pragma once
// The XML document library: node tree, writer, text stream reader, parser and document.

#include "xml/document.h"
#include "xml/node.h"
#include "xml/stream_reader.h"
#include "xml/writer.h"
