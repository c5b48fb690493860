#pragma once
// Reads one entry of a ZIP file (an .xlsx, a backup) for a test to look
// into; empty when the file or the entry is missing. Tests that use it link
// libzip.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

namespace pruebas {

inline QByteArray leerDeZip(const QString& ruta, const char* nombre)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray datos;
    zip_stat_t st;
    if (zip_stat(z, nombre, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, nombre, 0)) {
            datos.resize(qsizetype(st.size));
            zip_fread(f, datos.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return datos;
}

} // namespace pruebas
