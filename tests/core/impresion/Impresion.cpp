/*
 * Redirects the program's printing to a PDF in a temporary folder and reads the result back
 * through pdftotext, as page text or word boxes. SetUp has to run before any read, since the
 * file's path comes from the folder it creates. The printer, the printer query and the clock are
 * shared by the whole program, so TearDown clears them for the next test.
 */
#include "Impresion.h"

#include "core/Reloj.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QProcess>
#include <QRegularExpression>

namespace pruebas {

void ConImpresora::SetUp()
{
    ConDialogos::SetUp();
    // The folder must exist before pdf() is called two lines below.
    carpeta_ = std::make_unique<CarpetaTemporal>();
    brv::FijarConsultaImpresoras([] { return QStringList{"PDF"}; });
    brv::FijarImpresoraPrograma(brv::SuperficieImpresion::EnPdf(pdf()));
    brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
}

void ConImpresora::TearDown()
{
    brv::FijarImpresoraPrograma(nullptr);
    brv::FijarConsultaImpresoras({});
    brv::FijarReloj(QDateTime());
    ConDialogos::TearDown();
}

static QString ejecutar(const QStringList& argumentos)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumentos);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString ConImpresora::textoPdf() const
{
    return ejecutar({"-layout", pdf(), "-"});
}

QStringList ConImpresora::paginasPdf() const
{
    // A form feed ends each page, so two pages split into three pieces; the blank last one is
    // dropped.
    QStringList paginas = textoPdf().split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QRectF ConImpresora::cajaPalabra(const QString& palabra, int pagina) const
{
    // Pages count from 0 here and from 1 in pdftotext, so page 0 asks for 1 to 1.
    const QString html = ejecutar({"-bbox", "-f", QString::number(pagina + 1), "-l", QString::number(pagina + 1),
                                   pdf(), "-"});
    static const QRegularExpression palabraRe(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = palabraRe.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(5) == palabra)
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return {};
}

QStringList lineas(const QString& pagina)
{
    QStringList r;
    for (QString l : pagina.split(QLatin1Char('\n'))) {
        // Column padding collapses to single blanks, so tests need not know the layout's spacing.
        l = l.simplified();
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

brv::ListaImprimible listaDe(const QList<std::tuple<QString, int, bool>>& columnas, const QList<QStringList>& filas)
{
    brv::ListaImprimible l;
    l.fuente = QStringLiteral("DejaVu Sans");
    l.tamanoFuente = 8;
    for (const auto& [titulo, ancho, derecha] : columnas)
        l.columnas << brv::ColumnaLista{titulo, ancho, derecha ? brv::Alineacion::Derecha : brv::Alineacion::Izquierda};
    for (const QStringList& textos : filas) {
        brv::FilaLista f;
        f.textos = textos;
        l.filas << f;
    }
    return l;
}

} // namespace pruebas
