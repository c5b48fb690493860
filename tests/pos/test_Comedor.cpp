// The floor plan's rules: the cell each station is shown in, dropping a
// station, arranging a salon, the busy stations and saving the positions.

#include "apoyo/EmpresaPrueba.h"
#include "pos/modComedor.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Horizontal is the column and Vertical the row, both counted from 0, so puesto(1, 1, 3, 2) is
// station 1 of salon 1 in the fourth column of the third row.
DatosPuesto puesto(qint32 codigo, qint32 salon, int h, int v)
{
    DatosPuesto p;
    p.Codigo = codigo;
    p.Salon = salon;
    p.Horizontal = h;
    p.Vertical = v;
    return p;
}

// Writes each station as code:column,row in the vector's own order, so a comparison fails on a
// changed order as well as on a wrong cell.
QString celdas(const std::vector<DatosPuesto>& puestos)
{
    QStringList r;
    for (const DatosPuesto& p : puestos)
        r << QStringLiteral("%1:%2,%3").arg(p.Codigo).arg(p.Horizontal).arg(p.Vertical);
    return r.join(QLatin1Char(' '));
}

TEST(UbicarPuestos, EveryStationOfTheSalonGetsACellOfItsOwn)
{
    struct Caso {
        const char* nombre;
        std::vector<DatosPuesto> puestos;
        const char* esperado;
    };
    // The plan has columns 0 to 11 and rows 0 to 7, and free cells are taken along the first row
    // from 0,0. That is why column 12 and row 8 both count as outside: the first of those two
    // stations gets 0,0 and the second 1,0. In the last case both stations end at 0,0, because a
    // cell is taken only within its own salon.
    const Caso casos[] = {
        {"placed stations keep their cells", {puesto(1, 1, 3, 2), puesto(2, 1, 0, 0)}, "1:3,2 2:0,0"},
        {"one never placed takes the first free cell", {puesto(1, 1, 0, 0), puesto(2, 1, -1, -1)}, "1:0,0 2:1,0"},
        {"one outside the grid comes in", {puesto(1, 1, 12, 0), puesto(2, 1, 4, 8)}, "1:0,0 2:1,0"},
        {"the later of two in one cell moves", {puesto(1, 1, 5, 5), puesto(2, 1, 5, 5)}, "1:5,5 2:0,0"},
        {"another salon's stations do not take cells", {puesto(1, 2, 0, 0), puesto(2, 1, -1, -1)}, "1:0,0 2:0,0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // UbicarPuestos changes the stations in place, so it works on a copy of the constant case.
        std::vector<DatosPuesto> p = c.puestos;
        UbicarPuestos(p, 1);
        EXPECT_EQ(celdas(p), QString::fromLatin1(c.esperado));
    }
}

TEST(UbicarPuestos, ASalonFullerThanTheGridGrowsByRows)
{
    std::vector<DatosPuesto> p;
    for (int i = 0; i < 100; ++i)
        p.push_back(puesto(i + 1, 1, -1, -1));
    EXPECT_EQ(FilasComedor(p, 1), 9); // 100 stations need 9 rows of 12
    UbicarPuestos(p, 1);
    // Eight rows hold 96 stations, so the last four go to the added row 8, in columns 0 to 3.
    EXPECT_EQ(p.back().Horizontal, 3);
    EXPECT_EQ(p.back().Vertical, 8);
}

TEST(SoltarPuesto, AStationMovesOnlyToAFreeCellInsideThePlan)
{
    struct Caso {
        const char* nombre;
        int columna, fila;
        bool mueve;
    };
    // The plan passed below has 8 rows, so row 8 is the first one outside. A drop on the station's
    // own cell answers false like a refused one, since nothing moves.
    const Caso casos[] = {
        {"a free cell", 4, 3, true},
        {"the cell of another station of the salon", 1, 0, false},
        {"its own cell", 0, 0, false},
        {"a cell taken only in another salon", 2, 0, true},
        {"past the last column", 12, 0, false},
        {"past the last row", 0, 8, false},
        {"left of the plan", -1, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Only index 0 is dragged. Station 2 blocks 1,0 in the same salon, while station 3 stands
        // at 2,0 in salon 2 and blocks nothing.
        std::vector<DatosPuesto> p = {puesto(1, 1, 0, 0), puesto(2, 1, 1, 0), puesto(3, 2, 2, 0)};
        EXPECT_EQ(SoltarPuesto(p, 0, c.columna, c.fila, 8), c.mueve);
        // A refused drop must leave the station at 0,0, not just answer false.
        EXPECT_EQ(p[0].Horizontal, c.mueve ? c.columna : 0);
        EXPECT_EQ(p[0].Vertical, c.mueve ? c.fila : 0);
        EXPECT_EQ(celdas({p[1], p[2]}), QStringLiteral("2:1,0 3:2,0"));
    }
}

TEST(PuestoEnCelda, TheFirstInTableOrderIsPicked)
{
    const std::vector<DatosPuesto> p = {puesto(1, 2, 3, 3), puesto(2, 1, 3, 3), puesto(3, 1, 3, 3)};
    // The answer is an index into the vector, not a station code: index 0 has the same cell but
    // belongs to salon 2, so index 1 (station 2) wins over index 2. An empty cell gives -1.
    EXPECT_EQ(PuestoEnCelda(p, 1, 3, 3), 1);
    EXPECT_EQ(PuestoEnCelda(p, 1, 4, 3), -1);
}

TEST(OrdenarPuestos, TheSalonIsArrangedInRowsOfSeven)
{
    std::vector<DatosPuesto> p;
    for (int i = 0; i < 10; ++i)
        p.push_back(puesto(i + 1, 1, 11, 7));
    // A station of another salon in the middle of the vector must keep its cell and use up no
    // place in the rows: station 4 still follows station 3, at 3,0.
    p.insert(p.begin() + 3, puesto(99, 2, 9, 9));
    OrdenarPuestos(p, 1);
    EXPECT_EQ(celdas(p), QStringLiteral("1:0,0 2:1,0 3:2,0 99:9,9 4:3,0 5:4,0 6:5,0 7:6,0 8:0,1 9:1,1 10:2,1"));
}

TEST(OrdenarPuestos, ASalonThatWouldOverflowSevenARowUsesTheWholeWidth)
{
    std::vector<DatosPuesto> p;
    for (int i = 0; i < 60; ++i)
        p.push_back(puesto(i + 1, 1, 0, 0));
    // At seven a row, 60 stations would need 9 rows, one more than the plan's 8. At twelve a row
    // they need 5, so index 12 is the first station of row 1.
    OrdenarPuestos(p, 1);
    EXPECT_EQ(p[12].Horizontal, 0);
    EXPECT_EQ(p[12].Vertical, 1);
    EXPECT_EQ(p.back().Vertical, 4); // 60 stations, 12 a row: rows 0 to 4, all inside the plan
}

class ComedorEnBase : public pruebas::ConEmpresa {};

TEST_F(ComedorEnBase, BusyStationsHoldAParkedTicketThatIsNotInvoiced)
{
    struct Fila {
        int numero, puesto;
        bool aplazado, facturado;
    };
    // Tickets 1 and 4 are parked on station 10, which the set holds once. Ticket 2 is already
    // invoiced, ticket 3 is not parked and ticket 5 has station 0, so none of them makes a station
    // busy.
    for (const Fila& f : {Fila{1, 10, true, false}, Fila{2, 11, true, true}, Fila{3, 12, false, false},
                          Fila{4, 10, true, false}, Fila{5, 0, true, false}})
        empresa->insertar(QStringLiteral("Cabecera Tickets de Venta"),
                          {{QStringLiteral("Numero"), f.numero}, {QStringLiteral("Puesto"), f.puesto},
                           {QStringLiteral("Aplazado"), f.aplazado}, {QStringLiteral("Facturado"), f.facturado}});
    EXPECT_EQ(PuestosOcupados(empresa->bd()), QSet<qint32>({10}));
}

TEST_F(ComedorEnBase, PositionsAreReadPlacedAndSavedBack)
{
    empresa->insertar(QStringLiteral("Salones"), {{QStringLiteral("Codigo"), 1}, {QStringLiteral("Nombre"), QStringLiteral("Planta baja")}});
    empresa->insertar(QStringLiteral("Puestos"), {{QStringLiteral("Codigo"), 12}, {QStringLiteral("Nombre"), QStringLiteral("Lavacabezas")},
                                                  {QStringLiteral("Salon"), 1}, {QStringLiteral("Horizontal"), 2},
                                                  {QStringLiteral("Vertical"), 1}});
    // This station is stored without a position and is expected at 0,0, which is free because
    // station 12 holds 2,1.
    empresa->insertar(QStringLiteral("Puestos"), {{QStringLiteral("Codigo"), 13}, {QStringLiteral("Nombre"), QStringLiteral("Sillón")},
                                                  {QStringLiteral("Salon"), 1}});
    std::vector<DatosPuesto> p = LeerPuestos(empresa->bd());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].TextoPuesto, QStringLiteral("12 - Lavacabezas"));
    EXPECT_EQ(celdas(p), QStringLiteral("12:2,1 13:0,0"));
    ASSERT_TRUE(SoltarPuesto(p, 0, 5, 6, FilasComedor(p, 1)));
    GuardarPosiciones(empresa->bd(), p);
    // The stations are read again from the database, so the new cell can only come from what
    // GuardarPosiciones wrote, not from the vector changed above.
    EXPECT_EQ(celdas(LeerPuestos(empresa->bd())), QStringLiteral("12:5,6 13:0,0"));
    EXPECT_EQ(LeerSalones(empresa->bd()).front().texto(), QStringLiteral("1 - Planta baja"));
}

} // namespace
