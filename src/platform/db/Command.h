#pragma once
// A writing statement (insert, update, delete) prepared once and run with a
// new set of bound values each time.
#include "platform/db/Statement.h"

class Command {
public:
    // Binds the values to the statement's parameters in order, runs it and
    // returns the number of rows it changed.
    int execute(const std::vector<DbValue>& values);

private:
    explicit Command(Statement statement) : m_statement(std::move(statement)) {}
    Statement m_statement;
    friend class Database;
};
