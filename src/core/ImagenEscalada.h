#pragma once
// The picture chosen for a record, stored as a bitmap file of a fixed size
// in pixels under the data folder.

#include <QImage>
#include <QString>

namespace brv {

// Stretches the picture to ancho × alto pixels (the picture given becomes
// the scaled one) and saves it as a Windows bitmap, whatever the name's
// extension. Returns the name the record keeps:
// - enCarpetaPrograma: the file goes to the data folder (and the sub-folder
//   when given) under nombre unchanged, and nombre comes back;
// - otherwise: the folder is the company code followed by the sub-folder
//   ("01ARTICULOS"), created when missing; the file is nombre plus the
//   extension of the source file (from its last "."), and the result is
//   that folder, "/" and the file name, relative to the data folder.
// An empty source file saves nothing and returns "". A folder or file that
// cannot be written throws brv::ErrorNumerado.
QString GuardarImagenEscalada(const QString& ficheroOrigen, const QString& nombre, QImage& imagen,
                              const QString& subcarpeta, int ancho, int alto, bool enCarpetaPrograma,
                              const QString& codigoEmpresa);

} // namespace brv
