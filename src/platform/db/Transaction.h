#pragma once
// All or nothing: the changes made between construction and commit() reach
// the file together, or not at all. A Transaction that is destroyed without a
// commit (an exception on the way) rolls everything back.
class Database;

class Transaction {
public:
    // Begins at once with the write lock taken, so that a file another
    // program holds fails here and not half-way.
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_active = false;
};
