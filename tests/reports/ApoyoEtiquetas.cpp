/*
 * Runs the label tests against a real PDF. SetUp makes the program's printer a PDF over the buffer
 * `destino`, the test prints, and the readers look at what the buffer then holds. Each reader
 * copies those bytes to a file of its own temporary folder and runs a poppler tool on it, so
 * pdftotext, pdfinfo and pdftoppm must be installed. Words come back with their places and pages
 * as grey pictures, which the two free functions measure for dark runs. A tool that fails marks
 * the test as failed but does not stop it.
 */
#include "ApoyoEtiquetas.h"

#include "core/ModGlobales.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "reports/labels/OpcionesEtiquetas.h"

#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace pruebas {

namespace {

QString Salida(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF as a file of the folder, for the poppler tools.
QString Guardar(const QTemporaryDir& dir, const QByteArray& pdf)
{
    // The file goes away with the caller's folder, so `dir` has to outlive the tool that reads it.
    // `f` closes on return, which puts the last bytes on disk before the tool starts.
    const QString ruta = dir.filePath(QStringLiteral("etiquetas.pdf"));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    return ruta;
}

} // namespace

void ConEtiquetas::SetUp()
{
    ConEmpresa::SetUp();
    FijarEurosYPesetas();
    brv::NumDecimalesCantidades = 2;
    brv::BorrarConfiguracion(brv::kSeccionEtiquetas);
    // A font every machine has, so the text's places do not hang on a substitute.
    ajuste("EtiNombreFuente", QStringLiteral("DejaVu Sans"));
    empresa->tiposImpuestos({{21, 5.2}, {10, 1.4}, {4, 0.5}, {0, 0}});
    // Opened before the printer is made over it. The printer gets the buffer's address, which is
    // why TearDown takes it away while the fixture still exists.
    destino.open(QIODevice::WriteOnly);
    brv::FijarImpresoraPrograma(brv::SuperficieImpresion::EnPdf(&destino, QPageSize(QPageSize::A4)));
}

void ConEtiquetas::TearDown()
{
    brv::FijarImpresoraPrograma(nullptr);
    brv::BorrarConfiguracion(brv::kSeccionEtiquetas);
    brv::TiposIVA = {};
    brv::TiposRecargo = {};
    ConEmpresa::TearDown();
}

void ConEtiquetas::ajuste(const char* clave, const QString& valor)
{
    brv::GuardarConfiguracion(brv::kSeccionEtiquetas, QString::fromUtf8(clave), valor);
}

void ConEtiquetas::clientes(std::initializer_list<std::pair<int, const char*>> filas)
{
    for (const auto& [codigo, nombre] : filas)
        empresa->insertar("Clientes", {{"Codigo", codigo},
                                       {"Razon Social", QString::fromUtf8(nombre)},
                                       {"Domicilio", "Mayor"},
                                       {"Codigo Postal", 8001},
                                       {"Poblacion", "Barcelona"},
                                       {"Provincia", "Provincia"}});
}

void ConEtiquetas::articulo(const QString& referencia, const QString& descripcion, double pvp1, int tipoImpuesto,
                            const QVariantMap& mas)
{
    QVariantMap v{{"Referencia", referencia}, {"Descripcion", descripcion}, {"PVP 1", pvp1}, {"Tipo Impuesto", tipoImpuesto}};
    // An entry of `mas` with a key already set above replaces that value, so a test can override a
    // default as well as add fields.
    for (auto it = mas.begin(); it != mas.end(); ++it)
        v.insert(it.key(), it.value());
    empresa->insertar("Articulos", v);
}

QByteArray ConEtiquetas::pdf() const
{
    return destino.data();
}

std::vector<PalabraPdf> ConEtiquetas::palabras() const
{
    QTemporaryDir dir;
    const QString ruta = Guardar(dir, pdf());
    // The last "-" sends the tool's result to standard output, where Salida picks it up.
    QXmlStreamReader x(Salida(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")}));
    std::vector<PalabraPdf> r;
    int pagina = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("page")) {
            ++pagina;
        } else if (x.isStartElement() && x.name() == QLatin1String("word")) {
            PalabraPdf p;
            p.pagina = pagina;
            p.x = x.attributes().value("xMin").toDouble();
            p.y = x.attributes().value("yMin").toDouble();
            p.derecha = x.attributes().value("xMax").toDouble();
            p.abajo = x.attributes().value("yMax").toDouble();
            // Read last, because readElementText moves the reader on to the end tag and the start
            // tag's attributes are gone after that.
            p.texto = x.readElementText();
            r.push_back(p);
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return r;
}

int ConEtiquetas::paginas() const
{
    // Nothing printed is 0 pages, without running the tool; -1 means pdfinfo gave no page count.
    if (pdf().isEmpty())
        return 0;
    QTemporaryDir dir;
    const QString ruta = Guardar(dir, pdf());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Salida(QStringLiteral("pdfinfo"), {ruta}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QImage ConEtiquetas::pagina(int numero) const
{
    QTemporaryDir dir;
    const QString ruta = Guardar(dir, pdf());
    const QString n = QString::number(numero);
    // At 288 dots per inch a point is 4 dots, so a word at x = 10 in palabras() starts near dot 40
    // here. With smoothing off, bar edges stay sharp for the 128 threshold, and -singlefile keeps
    // the page number out of the file name opened below.
    Salida(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-gray"),
                                        QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                        QStringLiteral("no"), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                        QStringLiteral("-singlefile"), ruta, dir.filePath(QStringLiteral("pagina"))});
    QImage imagen(dir.filePath(QStringLiteral("pagina.pgm")));
    EXPECT_FALSE(imagen.isNull());
    return imagen.convertToFormat(QImage::Format_Grayscale8);
}

std::vector<std::pair<int, int>> TramosOscuros(const QImage& imagen, int fila)
{
    std::vector<std::pair<int, int>> r;
    // Read as one byte per dot, so the picture must be Grayscale8, as pagina() returns it.
    const uchar* linea = imagen.constScanLine(fila);
    int inicio = -1;
    // Goes one step past the last dot, which counts as light, so that a run touching the right
    // edge is closed too: dots 3 and 4 dark in a row of 5 give (3, 2) at x = 5.
    for (int x = 0; x <= imagen.width(); ++x) {
        const bool oscuro = x < imagen.width() && linea[x] < 128;
        if (oscuro && inicio < 0)
            inicio = x;
        else if (!oscuro && inicio >= 0) {
            r.emplace_back(inicio, x - inicio);
            inicio = -1;
        }
    }
    return r;
}

int ColumnasAltas(const QImage& imagen, int alto)
{
    int columnas = 0;
    for (int x = 0; x < imagen.width(); ++x) {
        int seguidos = 0, mayor = 0;
        for (int y = 0; y < imagen.height(); ++y) {
            // A light dot starts the count again: 3 dark, 1 light and 5 dark make a tallest run of
            // 5, which counts for `alto` 4 but not for 5.
            seguidos = imagen.constScanLine(y)[x] < 128 ? seguidos + 1 : 0;
            mayor = std::max(mayor, seguidos);
        }
        columnas += mayor > alto ? 1 : 0;
    }
    return columnas;
}

} // namespace pruebas
