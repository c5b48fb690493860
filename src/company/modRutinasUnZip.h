#pragma once
// The backup window's archive and its restore, over the ZIP routines of the
// platform layer (libzip; no Info-ZIP records are built). The archive holds
// one entry, the company database file under its bare name, taken as a
// consistent copy while the company stays open. Neither command ever
// leaves less than there was: a backup is written under a temporary name,
// read back and only then put over the archive before it; a restore takes
// only the company's own entry, checks it as a company database and swaps
// it in for the company's file in one rename.
//
// The routines of the libraries map as: ZpInit, ZpSetOptions and ZpArchive
// (the archive sequence) → ArchivarEmpresa; Wiz_SingleEntryUnzip with its
// callbacks → DescomprimirZip.

#include <QString>

#include <functional>

namespace brv {

// The archive of a company file in a folder: the folder, a separator unless
// it ends with one ("/" or "\"), the file name without its last four
// characters and ".ZIP" ("/copias" and "/copias/" with 01.MDB give
// "/copias/01.ZIP").
QString NombreArchivoCopia(const QString& carpeta, const QString& fichero);

// Writes the archive `archivo` holding a consistent copy of the company
// database `fichero` (a bare name in the data folder) under its bare name:
// first as `archivo` + ".tmp", whose every entry is read back (its CRC
// checked) and compared with the copy, and only then renamed over
// `archivo`. A failure throws and leaves the archive that was there as it was.
void ArchivarEmpresa(const QString& fichero, const QString& archivo);

// Restores the company database `fichero` (a bare name in the data folder)
// from `archivo`. The archive must hold that one file and nothing else (no
// folder, no path, no other company or database); its entry is streamed
// with its CRC checked into a temporary file, its start checked as a
// database file's before the rest is taken and no more taken than a
// company file may hold (4 GiB); the file must open as a company database
// whose company record has the file's code and pass the integrity check,
// and is brought up to this version's schema. A file that is no database,
// or a database that is no company's, is refused saying so. The shared connection
// of the open company is then closed and the temporary file takes the
// company file's name in one rename (3045 while another handle in this
// process still uses it). Any failure throws and leaves the company file
// as it was.
void DescomprimirZip(const QString& archivo, const QString& fichero);

// For tests: called with the temporary archive once it is written, before
// it is read back (a test may damage it there). Empty for none.
void FijarPasoTrasEscribirArchivo(std::function<void(const QString& temporal)> paso);

} // namespace brv
