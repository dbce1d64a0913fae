/*
 * Reads and writes mCount as one long, without any items.
 */
#include "foundation/CPCollection.h"

#include "foundation/CPStream.h"

void CPCollection::ReadFrom(CPStream& stream)
{
    stream.ReadLong(mCount);
}

void CPCollection::WriteTo(CPStream& stream) const
{
    stream.WriteLong(mCount);
}
