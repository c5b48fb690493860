// Window helpers: a window printed as it looks, list windows described for
// printing, combo drop-down lists and toolbar fonts.

#include "Impresion.h"

#include "core/ImprimirListas.h"
#include "core/Rutas.h"
#include "core/frmAcerca.h"
#include "core/ventanas/AyudasVentanas.h"
#include "core/ventanas/ListasVentana.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStyle>
#include <QStyleFactory>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace brv;

namespace {

class AyudasVentanas : public pruebas::ConImpresora {};

} // namespace

TEST_F(AyudasVentanas, ImprimirVentanaDibujaLaVentanaEnUnaPagina)
{
    QWidget ventana;
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(new QLabel("Fabricacion 0042"));
    ventana.resize(400, 200);
    ImprimirVentana(&ventana);
    ASSERT_TRUE(QFile::exists(pdf()));
    EXPECT_EQ(paginasPdf().size(), 1);
    // The picture is kept in the shared frmAcerca instance and must have the same pixel size as a
    // grab of the window.
    EXPECT_EQ(frmAcerca::instancia().picVentana.size(), ventana.grab().size());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(AyudasVentanas, ImprimirVentanaSinImpresorasLaGuardaEnUnPdf)
{
    // Undoes part of the fixture's setup: no printer is reported and the program prints to a real
    // printer surface, which forces the fallback to a PDF file.
    FijarConsultaImpresoras([] { return QStringList(); });
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora());
    QWidget ventana;
    ventana.setWindowTitle("Fabricacion");
    new QLabel("Fabricacion 0042", &ventana);
    ventana.resize(400, 200);
    // The answer is queued first because the message appears while ImprimirVentana is running.
    dialogos().responder(Respuesta::Aceptar);
    ImprimirVentana(&ventana);
    // The file takes its name from the window title and lands in the data folder, outside the
    // fixture's temporary one, so the test removes it itself at the end.
    const QString ruta = RutaEnDatos("Impresiones/Fabricacion.pdf");
    EXPECT_EQ(dialogos().textos(),
              QStringList{"No se puede imprimir en la impresora predeterminada: no hay ninguna impresora instalada en "
                          "este equipo.\nSe ha guardado la impresión en el archivo:\n"
                          + QDir::toNativeSeparators(ruta)});
    // One page holding the window's picture.
    QProcess p;
    p.start("pdfimages", {"-list", ruta});
    p.waitForFinished(30000);
    const QStringList imagenes = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(imagenes.size(), 3) << imagenes.join('\n').toStdString(); // two heading lines, one picture
    // Once the blanks are squeezed, the row starts with page 1, image number 0 and the type.
    EXPECT_TRUE(imagenes[2].simplified().startsWith("1 0 image")) << imagenes[2].toStdString();
    QFile::remove(ruta);
}

TEST_F(AyudasVentanas, ListaDeUnaVistaSobreModelo)
{
    QStandardItemModel modelo(3, 3);
    modelo.setHorizontalHeaderLabels({"Codigo", "Nombre", "Saldo"});
    // Only the header is given an alignment, not the items, so the right alignment expected below
    // has to come from the header.
    modelo.setHeaderData(2, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    for (int f = 0; f < 3; ++f) {
        modelo.setItem(f, 0, new QStandardItem(QString::number(f + 1)));
        // The angle brackets and the ampersand would be lost or altered if the text were treated
        // as markup on its way to the list or the PDF.
        modelo.setItem(f, 1, new QStandardItem(QStringLiteral("Cliente <%1> & co").arg(f + 1)));
        modelo.setItem(f, 2, new QStandardItem(QStringLiteral("%1,00").arg(f + 1)));
    }
    QTableView vista;
    vista.setModel(&modelo);
    vista.setColumnWidth(0, 80);
    vista.setColumnWidth(1, 200);
    vista.setColumnHidden(2, false);
    vista.selectRow(1);
    const ListaImprimible l = ListaDeVista(&vista);
    ASSERT_EQ(l.columnas.size(), 3);
    EXPECT_EQ(l.columnas[1].titulo, "Nombre");
    // Pixels become twips at 1440 to the inch: at 96 dots per inch, 80 pixels give 1200.
    EXPECT_EQ(l.columnas[0].ancho, 80 * 1440 / vista.logicalDpiX());
    EXPECT_EQ(l.columnas[2].alineacion, Alineacion::Derecha);
    EXPECT_EQ(l.columnas[0].alineacion, Alineacion::Izquierda);
    ASSERT_EQ(l.filas.size(), 3);
    EXPECT_EQ(l.filas[2].textos, (QStringList{"3", "Cliente <3> & co", "3,00"}));
    EXPECT_TRUE(l.filas[1].seleccionada);
    EXPECT_FALSE(l.filas[0].seleccionada);

    // Hidden columns are left out of a new description, while l, taken earlier, still has all
    // three for the print below.
    vista.setColumnHidden(0, true);
    EXPECT_EQ(ListaDeVista(&vista).columnas.size(), 2);

    // Row 1 was selected when l was built, so the print must hold client 2 and leave client 1 out.
    ImprimirLista(l, "Clientes", true, "", "", "", "", true, true);
    EXPECT_TRUE(textoPdf().contains("Cliente <2> & co"));
    EXPECT_FALSE(textoPdf().contains("Cliente <1>"));
}

TEST_F(AyudasVentanas, ListaDeUnArbolYDeUnaRejilla)
{
    QTreeWidget arbol;
    arbol.setHeaderLabels({"Ticket", "Total"});
    new QTreeWidgetItem(&arbol, QStringList{"T0001", "10,00"});
    new QTreeWidgetItem(&arbol, QStringList{"T0002", "5,00"});
    const ListaImprimible a = ListaDeVista(&arbol);
    ASSERT_EQ(a.filas.size(), 2);
    EXPECT_EQ(a.columnas[1].titulo, "Total");
    EXPECT_EQ(a.filas[1].textos, (QStringList{"T0002", "5,00"}));

    // The grid has no separate header: its row 0 supplies the titles, so three rows make a list of
    // two.
    QTableWidget rejilla(3, 2);
    rejilla.setItem(0, 0, new QTableWidgetItem("Linea"));
    rejilla.setItem(0, 1, new QTableWidgetItem("Nota"));
    rejilla.setItem(1, 0, new QTableWidgetItem("1"));
    rejilla.setItem(1, 1, new QTableWidgetItem("Primera"));
    // The title cell keeps its default alignment, so the column's right alignment must be taken
    // from the data cell under it.
    rejilla.item(1, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Cell (2, 0) never gets an item, and must come out as an empty text rather than shift the
    // row.
    rejilla.setItem(2, 1, new QTableWidgetItem("Segunda"));
    const ListaImprimible r = ListaDeRejilla(&rejilla);
    EXPECT_EQ(r.columnas[0].titulo, "Linea");
    EXPECT_EQ(r.columnas[0].alineacion, Alineacion::Derecha);
    ASSERT_EQ(r.filas.size(), 2);
    EXPECT_EQ(r.filas[1].textos, (QStringList{"", "Segunda"}));
}

TEST_F(AyudasVentanas, DesplegableDeComboConEntradasLargas)
{
    QComboBox corto;
    // The initial mode is the yardstick: short entries fit in the combo, so the adjustment must
    // leave it as it was.
    const Qt::TextElideMode antes = corto.view()->textElideMode();
    corto.addItems({"Si", "No"});
    corto.resize(120, 24);
    AjustarDesplegableCombo(&corto);
    EXPECT_EQ(corto.view()->textElideMode(), antes);
    EXPECT_NE(antes, Qt::ElideNone);

    // The widest entry has fewer characters than another one. The style is
    // one whose drop-down list keeps the combo's own width unless told.
    const QString ancha(30, QLatin1Char('W'));
    // Declared before the combo so that it is destroyed after it: setStyle does not take
    // ownership.
    std::unique_ptr<QStyle> estilo(QStyleFactory::create("Windows"));
    ASSERT_NE(estilo, nullptr);
    ASSERT_FALSE(estilo->styleHint(QStyle::SH_ComboBox_Popup));
    QComboBox largo;
    largo.setStyle(estilo.get());
    // The 35 narrow letters outnumber the 30 wide ones but take less room, so choosing the entry
    // by character count would size the list wrongly.
    largo.addItems({"Corto", QString(35, QLatin1Char('i')), ancha});
    largo.resize(120, 24);
    // The measure is the text's width less 50, so it can be negative: 20 pixels of text give -30.
    EXPECT_EQ(MedirTextoCombo(&largo, "abc"), QFontMetrics(largo.font()).horizontalAdvance("abc") - 50);
    AjustarDesplegableCombo(&largo);
    largo.show();
    // The list gets its real geometry when it opens, so the widths are read only after this call.
    largo.showPopup();
    QAbstractItemView* lista = largo.view();
    const int necesario = QFontMetrics(lista->font()).horizontalAdvance(ancha);
    // Makes sure the entry really exceeds the combo's 120 pixels; otherwise the width checks would
    // pass without any adjustment.
    ASSERT_GT(necesario, 120);
    // The entry's own cell in the open list is wide enough to show it whole.
    EXPECT_GE(lista->visualRect(largo.model()->index(2, 0)).width(), necesario);
    // A wide cell could still be cut off by a narrower list, so the visible area is checked as
    // well.
    EXPECT_GE(lista->viewport()->width(), necesario);
    largo.hidePopup();
}

TEST_F(AyudasVentanas, FuenteDeLaBarraDeHerramientas)
{
    QToolBar barra;
    barra.addAction("Guardar");
    const QFont tahoma("Tahoma", 8);
    EXPECT_TRUE(AplicarFuenteBarraHerramientas(&barra, tahoma));
    EXPECT_EQ(barra.font().family(), tahoma.family());
    // The buttons are checked one by one because the font has to reach them as well as the bar.
    for (QToolButton* b : barra.findChildren<QToolButton*>())
        EXPECT_EQ(b->font().pointSize(), 8);
    EXPECT_FALSE(AplicarFuenteBarraHerramientas(nullptr, tahoma));
}
