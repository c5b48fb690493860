#pragma once
// A company for one test: a fresh data folder (BRINVALOTO_DATA points at it
// while the object lives) holding a company database built from the base
// schema, set as the open company and open as the shared connection.

#include "apoyo/DialogosGuion.h"
#include "platform/dao/Dao.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace pruebas {

// Creates a database file (a bare name goes into the data folder) with these tables.
void CrearBaseDatos(const QString& fichero, const std::vector<dao::TableDef>& tablas,
                    const QString& clave = QString());
// Adds one row: column name → value.
void Insertar(dao::Database& bd, const QString& tabla, const QVariantMap& valores);
// Runs SQL that the database layer does not speak on a database file,
// through a connection of its own: renaming a table away makes every read
// of it fail, as a damaged file would, and renaming it back mends it.
void EjecutarSqlCrudo(const QString& fichero, const QString& sql);
// Renames a table of the file that way.
void RenombrarTabla(const QString& fichero, const QString& antes, const QString& despues);
// The same under the program's connection `bd`, open on that file with
// reads of its own still open: the connection then lets them go and forgets
// what it knew of the tables, as it does before any write, so that its next
// read sees the table as renamed instead of the snapshot it was reading.
void RenombrarTabla(dao::Database& bd, const QString& fichero, const QString& antes, const QString& despues);

// The shared money state of most company tests: euros the main currency
// with two decimals (document totals too), pesetas the other without
// decimals at 166,386 to the euro, one currency shown, VAT 4, 10 and 21 %
// with their surcharges.
void FijarEurosYPesetas();

class EmpresaPrueba {
public:
    explicit EmpresaPrueba(const QString& fichero = QStringLiteral("01.MDB"));
    ~EmpresaPrueba();
    EmpresaPrueba(const EmpresaPrueba&) = delete;
    EmpresaPrueba& operator=(const EmpresaPrueba&) = delete;

    dao::Database& bd();
    QString carpeta() const { return dir_.path(); }
    QString ruta(const QString& nombre) const { return dir_.filePath(nombre); }

    // Adds the company record: sensible values for every column the
    // company opening reads, overridden by `cambios` (a null QVariant writes Null).
    void datosEmpresa(const QVariantMap& cambios = {});
    // Adds the four tax types (VAT and surcharge of rows 1 to 4 in key order).
    void tiposImpuestos(const std::vector<std::pair<double, double>>& filas);
    void insertar(const QString& tabla, const QVariantMap& valores) { Insertar(bd(), tabla, valores); }
    // Every row of every table of the database, as sorted text: the whole
    // database, to compare before and after a write that must change nothing.
    QStringList volcado();
    // Every row of the table as "col1|col2|..." (each value as FormatearValor
    // shows it), in the order of the first column given.
    QStringList filas(const QString& tabla, const QStringList& columnas);

    // The users database "USUARIOS.MDB" in this data folder, protected by
    // `clave` (also set as ClaveBaseUsuarios).
    void baseUsuarios(const QString& clave = QStringLiteral("clave-usuarios"));
    // Adds a user with the stored password as given and these rights set.
    void usuario(const QString& nombre, const QString& contrasenaAlmacenada, const QStringList& derechos);
    // The users database with "ana", holding every right of `derechos`, and
    // for each right of `faltan` a user "sin" + right holding all but it.
    void usuariosConDerechos(const QStringList& derechos, const QStringList& faltan);

private:
    QTemporaryDir dir_;
    QByteArray datosAnterior_;
};

// Fixture: scripted dialogs and a fresh company for each test.
class ConEmpresa : public ConDialogos {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<EmpresaPrueba> empresa;
};

} // namespace pruebas
