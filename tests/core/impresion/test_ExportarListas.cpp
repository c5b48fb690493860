// Lists exported to fixed-width text and to HTML.

#include "Impresion.h"

#include "core/ExportarListas.h"
#include "core/Reloj.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::listaDe;

namespace {

// Writes lists to text and HTML files in a temporary folder and compares the bytes read back with
// the expected ones. The fixture fixes the clock first, so the date line in both formats is
// constant. Lists come from articulos(), whose second row is the selected one, or are built in the
// test; a test that needs another state changes its own copy. Dialogs are scripted: an answer is
// queued before an export that should fail, and the texts shown are checked afterwards.
class ExportarListas : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    }
    void TearDown() override
    {
        FijarReloj(QDateTime());
        ConDialogos::TearDown();
    }
    QByteArray leer(const QString& ruta)
    {
        QFile f(ruta);
        // An unreadable file gives an empty array, just as an empty file does; the expected
        // contents here are not empty, so a missing export still fails its check.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    pruebas::CarpetaTemporal carpeta;
};

// At 8.25 points: 1000 twips are 10 characters, 500 are 5, 700 are 7.
ListaImprimible articulos()
{
    // The third value marks the right-aligned column. "Champu extra largo" (18 characters in a
    // column of 10) and "1.250,00" (8 in 7) are too long on purpose, to show that texts are not
    // cut.
    ListaImprimible l = listaDe({{"Codigo", 700, false}, {"Descripcion", 1000, false}, {"Precio", 700, true}},
                                {{"A1", QString::fromUtf8("Tinte nº 5"), "12,50"},
                                 {"A2", "Champu extra largo", "3,00"},
                                 {"A3", "Laca", "1.250,00"}});
    l.tamanoFuente = 8.25;
    l.filas[1].seleccionada = true;
    return l;
}

} // namespace

TEST_F(ExportarListas, AnchoDeColumnaEnCaracteres)
{
    // The figures fit a character 0.6 of the font size wide: 1000 twips are 50 points, and 50 /
    // 4.95 gives 10 whole characters at 8.25 points, 50 / 6 gives 8 at 10 points.
    struct Caso { int twips; double puntos; int caracteres; };
    for (const Caso& c : {Caso{1000, 8.25, 10}, Caso{500, 8.25, 5}, Caso{1000, 10, 8}, Caso{0, 8.25, 0}})
        EXPECT_EQ(AnchoColumnaCaracteres(ColumnaLista{"", c.twips, Alineacion::Izquierda}, c.puntos), c.caracteres);
}

TEST_F(ExportarListas, FicheroDeTextoConSegundaLista)
{
    // The first column is as wide as the first two of articulos() together (700 + 1000), so the
    // total falls under the prices: 17 characters, then 7.
    ListaImprimible sumas = listaDe({{"", 1700, false}, {"", 700, true}}, {{"TOTAL", "1.265,50"}});
    sumas.tamanoFuente = 8.25;
    const QString ruta = carpeta.ruta("Listado de Articulos.txt");
    // An older file at the same path shows that the export replaces the contents instead of
    // appending, and does so without a question.
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("contenido anterior que debe desaparecer\r\n");
    viejo.close();

    ExportarListaTexto(articulos(), ruta, "Listado de Articulos", false, "Familia: Tintes", "", "Registros: 3", "",
                       &sumas);
    // The "º" is the single byte BA, so the text is ANSI and not UTF-8. The empty second subtitle
    // still leaves an indented line, while the empty second closing text leaves none.
    const QByteArray esperado =
        "\r\n"
        "   Listado de Articulos\r\n"
        "\r\n"
        "   Familia: Tintes\r\n"
        "   \r\n"
        "\r\n"
        "   Fecha: 15-03-2024\r\n"
        "\r\n"
        "Codigo Descripcion Precio\r\n"   // headers wider than their column are not filled
        "\r\n"
        "A1     Tinte n\xba 5  12,50\r\n"
        "A2     Champu extra largo   3,00\r\n"
        "A3     Laca      1.250,00\r\n"
        "\r\n"
        "TOTAL            1.265,50\r\n"
        "\r\n"
        "Registros: 3\r\n";
    EXPECT_EQ(leer(ruta), esperado);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(ExportarListas, FicheroDeTextoVacioYSoloSeleccionados)
{
    ListaImprimible vacia = articulos();
    vacia.filas.clear();
    const QString ruta = carpeta.ruta("vacia.txt");
    ExportarListaTexto(vacia, ruta, "T", false, "", "", "Fin", "Otra");
    EXPECT_TRUE(leer(ruta).endsWith("Codigo Descripcion Precio\r\n\r\nFin\r\nOtra\r\n"));

    // The list has rows but none is selected: the blank line that follows the rows is still
    // written, so there is one more than for the list without rows above.
    ListaImprimible ninguna = articulos();
    ninguna.filas[1].seleccionada = false;
    ExportarListaTexto(ninguna, ruta, "T", true, "", "", "Fin", "");
    EXPECT_TRUE(leer(ruta).endsWith("Codigo Descripcion Precio\r\n\r\n\r\nFin\r\n"));

    ExportarListaTexto(articulos(), ruta, "T", true, "", "", "", "");
    EXPECT_TRUE(leer(ruta).endsWith("Precio\r\n\r\nA2     Champu extra largo   3,00\r\n\r\n"));
}

TEST_F(ExportarListas, PaginaHtmlConTodoEscapado)
{
    // Padding counts the characters before escaping: "<b>Ana</b>" already fills its 10 and gets
    // none, while "A & B" has 5 and gets five "&nbsp;".
    ListaImprimible l = listaDe({{"Nombre", 1000, false}, {"Nota", 1000, false}}, {
                                    {"<b>Ana</b>", "A & B"},
                                    {"O'Hara \"la\"", QString::fromUtf8("Año €")},
                                });
    l.tamanoFuente = 8.25;
    const QString ruta = carpeta.ruta("Listado.htm");
    ExportarListaHtml(l, ruta, "Clientes <VIP> & amigos", false, "Zona <1>", "", "Total & fin", "");
    const QByteArray esperado =
        "<html>\r\n"
        "<head>\r\n"
        "<title>Clientes &lt;VIP&gt; &amp; amigos</title>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "<font face='Courier New' size='2'>\r\n"
        "<p> </p>\r\n"
        "<h2><center>Clientes &lt;VIP&gt; &amp; amigos</center></h2>\r\n"
        "<h4>&nbsp;&nbsp;&nbsp;&nbsp;Zona &lt;1&gt;</h4>\r\n"
        "<h4>&nbsp;&nbsp;&nbsp;&nbsp;Fecha: 15-03-2024</h4>\r\n"
        "<strong>Nombre&nbsp;&nbsp;&nbsp;&nbsp;Nota&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</strong>\r\n"
        "<br>\r\n"
        "&lt;b&gt;Ana&lt;/b&gt;A &amp; B&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<br>\r\n"
        "O&#39;Hara &quot;la&quot;A&#241;o &#8364;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<br>\r\n"
        "<br>\r\n"
        "Total &amp; fin<br>\r\n"
        "</font>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    EXPECT_EQ(leer(ruta), esperado);
}

TEST_F(ExportarListas, HtmlSinFilasNiSubtitulos)
{
    // Empty subtitles must not leave an empty heading, unlike the indented line of the text
    // export.
    ListaImprimible l = articulos();
    l.filas[1].seleccionada = false;
    const QString ruta = carpeta.ruta("x.htm");
    ExportarListaHtml(l, ruta, "T", true, "", "", "", "");
    const QByteArray html = leer(ruta);
    EXPECT_FALSE(html.contains("<h4>&nbsp;&nbsp;&nbsp;&nbsp;</h4>"));
    EXPECT_TRUE(html.contains("</strong>\r\n<br>\r\n<br>\r\n</font>"));
}

TEST_F(ExportarListas, RepetirTexto)
{
    EXPECT_EQ(RepetirTexto(3, "&nbsp;"), "&nbsp;&nbsp;&nbsp;");
    EXPECT_EQ(RepetirTexto(0, "x"), "");
    EXPECT_EQ(RepetirTexto(-2, "x"), "");
}

TEST_F(ExportarListas, UnFicheroQueNoSePuedeEscribirMuestraElError)
{
    dialogos().responder(Respuesta::Aceptar);
    // The folder does not exist, so the file cannot be opened; the error arrives as a dialog and
    // not as an exception.
    ExportarListaTexto(articulos(), carpeta.ruta("no/existe/a.txt"), "T", false, "", "", "", "");
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error nº 75.")));
    dialogos().responder(Respuesta::Aceptar);
    ExportarListaHtml(articulos(), carpeta.ruta("no/existe/a.htm"), "T", false, "", "", "", "");
    // The dialogs were not reset in between, so the count includes the text of the first export.
    EXPECT_EQ(dialogos().textos().size(), 2);
}
