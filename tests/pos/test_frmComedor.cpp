// The floor plan window: choosing a station in choice mode, the lock, moving
// and saving, the closing question, the pictures of free and busy stations
// and an empty company.

#include "apoyo/EmpresaPrueba.h"
#include "pos/ventanas/frmComedor.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Checks the floor plan by sending mouse events to its drawing surface and reading back station
// positions, database rows and single pixels of the drawing. The plan is a grid of 64 pixel cells;
// centro turns a cell into a point to touch, and asiento samples the colour that tells a station's
// state. Moves stay in the window's own list, read through Puestos(), until they are saved, and
// posicion shows what the table holds. A window reads its data when it is built, so rows are
// prepared before that.
const QColor kVerdeLibre(0x2E, 0x7D, 0x32);
const QColor kRojoOcupado(0xC6, 0x28, 0x28);

// Salons 1 "Planta baja" and 2 "Altillo"; stations 12 "Lavacabezas" at
// (2, 1) and 13 "Sillón" at (0, 0) in salon 1, 20 "Cabina" at (2, 1) in salon 2.
class PlanoSalon : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->insertar(QStringLiteral("Salones"), {{"Codigo", 1}, {"Nombre", "Planta baja"}});
        empresa->insertar(QStringLiteral("Salones"), {{"Codigo", 2}, {"Nombre", "Altillo"}});
        puesto(12, "Lavacabezas", 1, 2, 1);
        puesto(13, "Sillón", 1, 0, 0);
        puesto(20, "Cabina", 2, 2, 1);
    }
    // h is the column and v the row, both counted from 0. With no image given, the station is
    // drawn with the default picture of its state.
    void puesto(int codigo, const char* nombre, int salon, int h, int v, const QString& imagen = {})
    {
        empresa->insertar(QStringLiteral("Puestos"), {{"Codigo", codigo},
                                                      {"Nombre", QString::fromUtf8(nombre)},
                                                      {"Salon", salon},
                                                      {"Horizontal", h},
                                                      {"Vertical", v},
                                                      {"Archivo Imagen", imagen}});
    }
    // Cell (2, 1) gives the point (160, 96), well inside its borders.
    static QPoint centro(int columna, int fila) { return {columna * 64 + 32, fila * 64 + 32}; }
    // The move between press and release is needed for the gesture to be a drag and not a touch on
    // the first cell.
    static void arrastrar(frmComedor& w, QPoint desde, QPoint hasta)
    {
        QTest::mousePress(w.p, Qt::LeftButton, {}, desde);
        QTest::mouseMove(w.p, hasta);
        QTest::mouseRelease(w.p, Qt::LeftButton, {}, hasta);
    }
    // Joins column and row into one text such as 2,1. It asks the database and not the window, so
    // it tells a saved move from a pending one.
    QString posicion(int codigo)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [Horizontal] & ',' & [Vertical] FROM [Puestos] WHERE [Codigo]=?"), {codigo});
        const QString r = rs.value(0).toString();
        rs.Close();
        return r;
    }
    // The colour in the middle of the seat of the station drawn in that cell.
    static QColor asiento(const frmComedor& w, int columna, int fila)
    {
        // Eight pixels above the cell's centre: for cell (2, 1) that is the point (160, 88).
        return w.Dibujo().pixelColor(columna * 64 + 32, fila * 64 + 24);
    }
};

TEST_F(PlanoSalon, InChoiceModeATouchOnAStationHandsBackItsCode)
{
    frmComedor w;
    // Set before the window is shown, since choice mode also decides which buttons appear: the
    // arranging button is hidden in it.
    w.VerTicket = true;
    w.show();
    EXPECT_FALSE(w.boton(QStringLiteral("resetear"))->isVisible());
    QTest::mouseClick(w.p, Qt::LeftButton, {}, centro(2, 1));
    EXPECT_TRUE(w.Eleccion);
    EXPECT_EQ(w.Resultado, QStringLiteral("12"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PlanoSalon, ClosingWithoutAChoiceHandsBackNothing)
{
    frmComedor w;
    w.VerTicket = true;
    w.show();
    QTest::mouseClick(w.p, Qt::LeftButton, {}, centro(5, 5)); // an empty cell
    w.boton(QStringLiteral("salir"))->trigger();
    EXPECT_FALSE(w.Eleccion);
    EXPECT_EQ(w.Resultado, QString());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PlanoSalon, WithTheLockOnADragMovesNothing)
{
    frmComedor w;
    w.show();
    arrastrar(w, centro(2, 1), centro(6, 4));
    // The lock is on when the window opens. Index 0 is station 12, as the list follows the order
    // of the codes.
    EXPECT_EQ(w.Puestos()[0].Horizontal, 2);
    EXPECT_FALSE(w.boton(QStringLiteral("guardar"))->isEnabled());
    EXPECT_FALSE(w.Eleccion) << "outside choice mode a touch chooses nothing";
}

TEST_F(PlanoSalon, AMovedStationIsSavedOnlyWhenTheUserSaysSo)
{
    struct Caso {
        const char* nombre;
        brv::Respuesta respuesta;
        const char* guardado;
        bool cerrada;
    };
    const Caso casos[] = {
        {"yes saves and closes", Respuesta::Si, "6,4", true},
        {"no closes without saving", Respuesta::No, "2,1", true},
        {"cancel keeps the window open", Respuesta::Cancelar, "2,1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The first case really saves (6, 4), so the row is put back before each window is built.
        empresa->bd().Execute(QStringLiteral("UPDATE [Puestos] SET [Horizontal]=2, [Vertical]=1 WHERE [Codigo]=12"));
        frmComedor w;
        w.show();
        w.boton(QStringLiteral("bloquear"))->setChecked(false);
        arrastrar(w, centro(2, 1), centro(6, 4));
        EXPECT_TRUE(w.boton(QStringLiteral("guardar"))->isEnabled());
        EXPECT_EQ(w.Puestos()[0].Horizontal, 6);
        EXPECT_EQ(posicion(12), QStringLiteral("2,1")) << "nothing is written before saving";
        // The closing question is asked inside close(), so its answer has to be waiting
        // beforehand.
        dialogos().responder(c.respuesta);
        w.close();
        EXPECT_EQ(dialogos().textos().value(0),
                  QStringLiteral("El diseño del salón actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
        EXPECT_EQ(posicion(12), QString::fromLatin1(c.guardado));
        EXPECT_EQ(w.isVisible(), !c.cerrada);
        // Clears the recorded texts and answers, so that value(0) in the next round is that
        // round's own question.
        dialogos().reiniciar();
        // After Cancel the window is still open with its unsaved move. Answering No closes it
        // without writing.
        if (w.isVisible()) {
            dialogos().responder(Respuesta::No);
            w.close();
            dialogos().reiniciar();
        }
    }
}

TEST_F(PlanoSalon, ADropOnATakenCellOrOutsideThePlanLeavesTheStation)
{
    frmComedor w;
    w.show();
    w.boton(QStringLiteral("bloquear"))->setChecked(false);
    arrastrar(w, centro(2, 1), centro(0, 0));   // the cell of station 13
    // The plan is 12 columns of 64 pixels, so its last x is 767 and this drop falls at 773.
    arrastrar(w, centro(2, 1), {12 * 64 + 5, 10}); // past the last column
    EXPECT_EQ(w.Puestos()[0].Horizontal, 2);
    EXPECT_EQ(w.Puestos()[0].Vertical, 1);
    // A rejected drop does not count as a change, so there is nothing to save.
    EXPECT_FALSE(w.boton(QStringLiteral("guardar"))->isEnabled());
}

TEST_F(PlanoSalon, ChoosingASalonShowsItsStationsAndLocksThePlan)
{
    frmComedor w;
    w.show();
    // There is one option more than there are salons, and index 0 belongs to neither of them.
    // Salon 2 is therefore optSalon[2], while SalonActual() and the combo box count from 0 and
    // give 1.
    ASSERT_EQ(w.optSalon.size(), 3u);
    EXPECT_EQ(w.optSalon[2]->text(), QStringLiteral("2 - Altillo"));
    w.boton(QStringLiteral("bloquear"))->setChecked(false);
    QTest::mouseClick(w.optSalon[2], Qt::LeftButton);
    EXPECT_EQ(w.SalonActual(), 1);
    EXPECT_EQ(w.comSalon->currentIndex(), 1);
    // The test had released the lock, so a checked button here shows that changing salon puts it
    // back.
    EXPECT_TRUE(w.boton(QStringLiteral("bloquear"))->isChecked());
    EXPECT_EQ(asiento(w, 2, 1), kVerdeLibre);  // Cabina
    EXPECT_NE(asiento(w, 0, 0), kVerdeLibre);  // Sillón is in the other salon
}

TEST_F(PlanoSalon, EachStationShowsItsOwnPictureOrTheDefaultOfItsState)
{
    const QString propia = empresa->ruta(QStringLiteral("azul.png"));
    // Blue is neither of the two state colours, so finding it at the sampled point proves that the
    // station's own picture was drawn.
    QImage azul(10, 10, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(propia));
    const QString rota = empresa->ruta(QStringLiteral("rota.png"));
    QFile f(rota);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una imagen");
    // Closing flushes the text to disk, so the window finds a file that exists but cannot be read
    // as a picture.
    f.close();

    struct Caso {
        const char* nombre;
        QString imagen;
        bool ocupado;
        QColor esperado;
    };
    const Caso casos[] = {
        {"no picture, free", QString(), false, kVerdeLibre},
        {"no picture, busy", QString(), true, kRojoOcupado},
        {"a missing file", empresa->ruta(QStringLiteral("no-esta.png")), false, kVerdeLibre},
        {"a file that is no picture", rota, false, kVerdeLibre},
        {"its own picture", propia, false, QColor(Qt::blue)},
    };
    int codigo = 30;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both tables are emptied so that the cell has one station and the busy case leaves no
        // ticket behind for the cases after it.
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Puestos]"));
        empresa->bd().Execute(QStringLiteral("DELETE FROM [Cabecera Tickets de Venta]"));
        puesto(codigo, "Tocador", 1, 4, 2, c.imagen);
        // A station is busy when a ticket for it is parked and not yet invoiced.
        if (c.ocupado)
            empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                              {{"Numero", 1}, {"Puesto", codigo}, {"Aplazado", true}, {"Facturado", false}});
        frmComedor w;
        // The window is never shown: building it is enough for the drawing to be ready.
        EXPECT_EQ(asiento(w, 4, 2), c.esperado);
        ++codigo;
    }
}

TEST_F(PlanoSalon, AParkedTicketAlreadyInvoicedLeavesTheStationFree)
{
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                      {{"Numero", 1}, {"Puesto", 12}, {"Aplazado", true}, {"Facturado", true}});
    empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                      {{"Numero", 2}, {"Puesto", 13}, {"Aplazado", true}, {"Facturado", false}});
    frmComedor w;
    EXPECT_EQ(asiento(w, 2, 1), kVerdeLibre);
    EXPECT_EQ(asiento(w, 0, 0), kRojoOcupado);
}

TEST_F(PlanoSalon, ArrangingAsksFirstAndWaitsForSaving)
{
    frmComedor w;
    w.show();
    // Arranging asks for confirmation during the trigger, so the answer is queued first.
    dialogos().responder(Respuesta::Aceptar);
    w.boton(QStringLiteral("resetear"))->trigger();
    // Stations of the current salon fill the top row from the left in list order: 12 goes to (0,
    // 0) and 13 to (1, 0).
    EXPECT_EQ(w.Puestos()[0].Horizontal, 0);
    EXPECT_EQ(w.Puestos()[1].Horizontal, 1);
    EXPECT_EQ(w.Puestos()[2].Horizontal, 2) << "the other salon's station stays";
    EXPECT_TRUE(w.boton(QStringLiteral("guardar"))->isEnabled());
    w.boton(QStringLiteral("guardar"))->trigger();
    EXPECT_FALSE(w.boton(QStringLiteral("guardar"))->isEnabled());
    // The row changes only after the save button, as with a move made by hand.
    EXPECT_EQ(posicion(12), QStringLiteral("0,0"));
    EXPECT_EQ(posicion(13), QStringLiteral("1,0"));
}

// Adds no salons or stations to the base company, which is the condition its test needs.
class PlanoVacio : public pruebas::ConEmpresa {};

TEST_F(PlanoVacio, WithoutSalonsTheFloorAndGridShowAlone)
{
    frmComedor w;
    w.show();
    // The extra option at index 0 is there even without salons, while the combo box stays empty.
    EXPECT_EQ(w.optSalon.size(), 1u);
    EXPECT_EQ(w.comSalon->count(), 0);
    // Twelve columns by eight rows of 64 pixels give 768 by 512.
    EXPECT_EQ(w.Dibujo().size(), QSize(768, 512));
    // x = 64 is the line between the first two columns, and y = 10 keeps the sample away from the
    // horizontal lines.
    EXPECT_EQ(w.Dibujo().pixelColor(64, 10), QColor(63, 66, 15)); // a grid line
}

} // namespace
