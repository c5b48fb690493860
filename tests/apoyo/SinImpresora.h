#pragma once
// A print on a computer without any printer: it goes to a new PDF file under
// "Impresiones" in the data folder, and one message says which printer it
// wanted and where the file is. ImprimirSinImpresora runs a print so and
// answers the file and its text.

#include "apoyo/DialogosGuion.h"
#include "core/Rutas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <functional>

namespace pruebas {

inline const QString SinImpresoraPredeterminada = QStringLiteral(
    "No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en este equipo.");

struct ImpresoSinImpresora {
    QString ruta;  // the file the message names
    QString texto; // its text, blanks squeezed
};

// Runs `imprimir` with no printer installed and the default printer as the
// program's, its one message answered; checks that the message names the
// default printer and a file under "Impresiones". Answers that file and its
// text, and removes it. The program's printer is put back; the printers
// stay none (the fixture's tear-down restores its own).
inline ImpresoSinImpresora ImprimirSinImpresora(const std::function<void()>& imprimir)
{
    brv::FijarConsultaImpresoras([] { return QStringList(); });
    std::unique_ptr<brv::SuperficieImpresion> anterior =
        brv::FijarImpresoraPrograma(brv::SuperficieImpresion::EnImpresora());
    DialogosGuion& d = DialogosGuion::actual();
    d.reiniciar();
    d.responder(brv::Respuesta::Aceptar);
    imprimir();
    brv::FijarImpresoraPrograma(std::move(anterior));
    const QString cabecera = SinImpresoraPredeterminada + QStringLiteral("\nSe ha guardado la impresión en el archivo:\n");
    const QStringList textos = d.textos();
    d.reiniciar();
    EXPECT_EQ(textos.size(), 1) << textos.join(QLatin1Char('\n')).toStdString();
    const QString aviso = textos.value(0);
    EXPECT_TRUE(aviso.startsWith(cabecera)) << aviso.toStdString();
    ImpresoSinImpresora r;
    if (!aviso.startsWith(cabecera))
        return r;
    r.ruta = QDir::fromNativeSeparators(aviso.mid(cabecera.size()));
    EXPECT_EQ(QFileInfo(r.ruta).absolutePath(), brv::RutaEnDatos(QStringLiteral("Impresiones")));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), r.ruta, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    r.texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    QFile::remove(r.ruta);
    return r;
}

} // namespace pruebas
