#!/bin/sh
# Stands in for the user's login shell: says so, and ends at the next Enter.
echo "login shell ran"
read line
