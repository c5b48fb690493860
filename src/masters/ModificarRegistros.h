#pragma once
// The bulk change of one field of many records of a master table (articles,
// customers, suppliers, agents), apart from its window so it is tested
// without one:
// - the choices of the window, as typed, resolved once into a typed change
//   (field names only from the table's definition, every amount read by the
//   rules of the field's type); what cannot run is refused before anything
//   is read or written, with the reason to show;
// - the new value of one record, a pure function of the record's values and
//   the change: percentages, amounts, a fixed value, a function of another
//   field, the prices with VAT of articles ("PVP 1 con IVA"), the sum of a
//   composite's components, the price from the profit percentage, rounding
//   to the main currency and commercial price endings;
// - the run over the selected records: a simulation reads and lists only; a
//   real run reads, changes and lists inside one transaction, so an error on
//   any record leaves every record as it was.

#include "platform/dao/Dao.h"
#include "ui/modBuscar.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace brv {

// The jobs of the window besides the plain change.
inline constexpr int kModeloTarifas = 9001, kModeloCompuestos = 9002, kModeloBeneficio = 9005;

enum class ClaseCambio { AumentaPorcentaje, AumentaFijo, DisminuyePorcentaje, DisminuyeFijo, EstableceFijo, Funcion };

// A price with VAT offered as a field: "PVP 1 con IVA" names `PVP 1` with VAT.
bool EsCampoConIVA(const QString& campo);
QString QuitarSufijoIVA(const QString& campo);

// The three yes/no fields of articles that the window offers, and their captions.
bool EsCampoSiNoModificable(const QString& campo);
QString TextoCampoSiNo(const QString& campo);

// The fields the window offers to change, in order: the numeric fields of the
// table (single, double, integer, long), the three yes/no fields of articles
// as the table orders them, and for articles the nine prices with VAT.
QStringList CamposModificables(const dao::TableDef& definicion);
// The numeric fields, for the function's field list.
QStringList CamposNumericos(const dao::TableDef& definicion);

// The records a change works on.
struct RangoRegistros {
    QString campo, desde, hasta;
};
struct SeleccionRegistros {
    ModoBusqueda modo = ModoBusqueda::Todos;
    std::vector<RangoRegistros> rangos; // Seleccion: the conditions in use, joined with AND
    QString campoBusqueda, texto;       // Busqueda
    Coincidencia coincidencia = Coincidencia::Contiene;
};
// The WHERE text (empty for none) and its parameters. Bounds are converted by
// their field's type and bound; a name that is not a field of the table, or
// a bound that is no value of its type, throws ErrorNumerado (3265, 13).
struct CondicionSql {
    QString texto;
    QVariantList parametros;
};
CondicionSql CondicionSeleccion(const dao::TableDef& definicion, const SeleccionRegistros& seleccion);

// The choices of the window, as typed.
struct EleccionModificacion {
    QString campo;                  // a field, or a price with VAT of articles
    ClaseCambio clase = ClaseCambio::EstableceFijo;
    QString valor;                  // the text of the chosen kind's box
    QString campoFuncion, operador = QStringLiteral("+");
    std::optional<int> siNo;        // a yes/no field: 0 clear, 1 ticked, 2 grey (leave as is)
    bool ajustar = false, redondear = true, comercial = false;
    QString tramo = QStringLiteral("1,00"), terminacion = QStringLiteral("0,99");
    bool aLaBaja = true;
};

// The change resolved into typed values.
struct CambioResuelto {
    QString tabla;
    int modelo = 0;
    QString campo;           // as chosen ("PVP 1 con IVA")
    QString campoGuardado;   // the stored field ("PVP 1")
    int tipoCampo = dao::dbDouble;
    bool conIva = false;
    // The yes/no field: the new value, nothing for "leave as is".
    bool esSiNo = false;
    std::optional<bool> siNo;
    ClaseCambio clase = ClaseCambio::EstableceFijo;
    // The percentage, amount or number of the kind; nothing when its box is
    // empty (the record is then left as it is).
    std::optional<double> cantidad;
    QString textoFijo;       // the fixed value as typed (shown as typed)
    QString campoFuncion;
    QChar operador = QLatin1Char('+');
    enum class Ajuste { Ninguno, Componentes, Beneficio } ajuste = Ajuste::Ninguno;
    QString campoBeneficio;  // "Beneficio PVP 1"
    bool margenComercial = false;
    bool redondear = false;
    int decimales = 2;       // of the main currency
    // The commercial ending: the step in units of the currency (a cent for
    // two or more decimals), the ending, and the direction.
    bool comercial = false;
    qint64 tramoUnidades = 100;
    double terminacion = 0.99;
    bool aLaBaja = true;
};

// Resolves the choices on the table's definition. `margenComercial` is the
// setting OpcionesTPV\UsarMargenComercial. Gives the reason to refuse the
// run ("" when it can run); `cambio` is filled only then.
QString ResolverCambio(const dao::TableDef& definicion, int modelo, const EleccionModificacion& eleccion,
                       bool margenComercial, CambioResuelto& cambio);

// What one record holds that the change reads.
struct DatosRegistro {
    QVariant valor;           // the stored field (for a price with VAT: the price without VAT)
    double iva = 0;           // the VAT rate of the article's tax type, 0 without one
    QVariant valorFuncion;    // the function's field
    QVariant ultimoPrecio, beneficio;
    double sumaComponentes = 0;
};

// A value of the list, kept as a value and formatted only when shown (a
// run can list every record of a table): FormatearValor of `valor` with
// `tipo`. A text shown as it stands ("(sin cambio)", a fixed value as
// typed) is held as the value itself, which FormatearValor shows unchanged;
// so a row of the list stays small.
struct ValorLista {
    QVariant valor;
    std::optional<int> tipo;
    QString Texto() const;
};

struct ResultadoRegistro {
    // The value to store into the stored field, typed by it; null when the
    // record is left as it is.
    QVariant nuevo;
    ValorLista antes, despues;
};

// The texts of a record left as it is.
inline const QString kSinCambio = QStringLiteral("(sin cambio)");

// Why the record cannot take the change ("" when it can): a profit margin
// of 100 % or more on the sale price leaves no price.
QString MotivoRechazoRegistro(const CambioResuelto& cambio, const DatosRegistro& datos);

// The new value of one record and the texts of its row. Pure: reads nothing
// and writes nothing. A value its field cannot hold throws ErrorNumerado 6.
ResultadoRegistro ProcesarRegistro(const CambioResuelto& cambio, const DatosRegistro& datos, bool simulacion);

// The optional password of bulk changes (Opciones\Contraseña2, kept as a
// salted hash; a value in the clear is converted first). Asked once per
// user: the accepted value is remembered in Opciones\UltimaPwd2 until the
// password changes. A wrong or cancelled answer shows "Contraseña incorrecta.
// Acceso denegado." titled `titulo`. True when the run may go on.
bool ComprobarContrasenaModificaciones(const QString& titulo);

// One row of the list.
struct FilaModificacion {
    ValorLista columna1, columna2, antes, despues;
};
struct ResultadoModificacion {
    std::array<QString, 4> cabeceras;
    std::array<bool, 2> alineadaIzquierda{}; // columns 1 and 2
    std::vector<FilaModificacion> filas;
    qint32 seleccionados = 0;
};

// The headers and alignment of the list, from the table's first two fields.
ResultadoModificacion CabecerasModificacion(const dao::TableDef& definicion, const QString& campo, bool simulacion);

// The run. A simulation reads the selected records and lists them with
// their values before and after, and opens no write transaction. A real run
// does the same inside one transaction and writes each changed record; any
// error rolls everything back and is thrown. A record the change cannot
// take (MotivoRechazoRegistro) is found before the first record is written
// and thrown as ErrorNumerado 5 with the reason.
ResultadoModificacion ModificarRegistros(dao::Database& bd, const CambioResuelto& cambio,
                                         const SeleccionRegistros& seleccion, bool simulacion);

} // namespace brv
